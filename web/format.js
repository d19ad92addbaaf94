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

  // A number as a number field takes it: a point before the decimals, whatever the page's
  // language, as the field parses its value.
  forField(value, digits) {
    return value.toFixed(digits);
  },
};
