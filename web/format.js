// Numbers as the page shows them: the readouts, the captions, the plots' legends and messages
// all take their numbers from here, so that the form of a number has one home.
'use strict';

const TartiniFormat = {
  // A number with the given count of digits after the point.
  fixed(value, digits) {
    return value.toFixed(digits);
  },

  // The same, then its unit after a space; no unit, no space.
  withUnit(value, digits, unit) {
    return value.toFixed(digits) + (unit ? ' ' + unit : '');
  },

  // A number as a field shows it, for typedNumber to read back.
  forField(value, digits) {
    return value.toFixed(digits);
  },

  // A number typed by the user: digits with a point or a comma before the decimals, in either
  // language (people type the separator they write, whatever the browser's language); no
  // grouping, no exponent. NaN for anything else.
  typedNumber(text) {
    const match = /^\s*([+-]?)(\d*)(?:[.,](\d*))?\s*$/.exec(text);
    if (!match || (match[2] + (match[3] ?? '')) === '') return NaN;
    return Number(`${match[1]}${match[2] || '0'}.${match[3] || '0'}`);
  },
};
