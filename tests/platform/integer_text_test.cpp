#include "platform/integer_text.h"

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace {

TEST(IntegerText, AcceptedForms) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"250", 250},
      {"   250", 250},
      {"+7", 7},
      {"-7", -7},
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$64", 100},
      {"0x64", 100},
      {"0X64", 100},
      {"x64", 100},
      {"X64", 100},
      {"$fF", 255},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"$000000000064", 100},  // leading zeros are not significant
      {"  $7fffffff", 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, ConvertToInteger(c.text)) << c.text;
}

TEST(IntegerText, RejectedFormsNameTheTextExactly) {
  const char* const rejected[] = {
      "",           " ",          "250 ",        "1.5",
      "abc",        "+",          "-",           "$",
      "0x",         "x",          "-$64",        "+0x10",
      "$100000000", "2147483648", "-2147483649", "99999999999999999999",
      "\t5",        "5\n",        "1e3",         "0x-1",
      "$ 64",       "١",
  };
  for (const char* text : rejected) {
    try {
      const auto value = ConvertToInteger(text);
      ADD_FAILURE() << "'" << text << "' was accepted as " << value;
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string("'") + text + "' ist kein gültiger Integerwert", failure.what());
    }
  }
  EXPECT_EQ("'250 ' ist kein gültiger Integerwert.", BoxText(NotAnIntegerMessage("250 ")));
}

}  // namespace
