#include "platform/failure.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxText, AppendsAPeriodOnlyAfterCharactersBeyondIt) {
  EXPECT_EQ("Datei nicht gefunden.", BoxText("Datei nicht gefunden"));
  EXPECT_EQ("E/A-Fehler 5.", BoxText("E/A-Fehler 5"));
  EXPECT_EQ("Gleitkommaüberlauf.", BoxText("Gleitkommaüberlauf"));
  EXPECT_EQ("'x' ist kein gültiger Integerwert.", BoxText("'x' ist kein gültiger Integerwert"));
  EXPECT_EQ("Done.", BoxText("Done."));
  EXPECT_EQ("Why?!", BoxText("Why?!"));  // "!" comes before "."
  EXPECT_EQ("a-", BoxText("a-"));
  EXPECT_EQ("a/.", BoxText("a/"));  // "/" comes after "."
  EXPECT_EQ("", BoxText(""));
}

TEST(ApplicationTitle, IsTheFileNameCutAtTheFirstPeriodLowerCasedAfterItsFirstCharacter) {
  EXPECT_EQ("tartini-demo", ApplicationTitle("/usr/bin/tartini-demo"));
  EXPECT_EQ("Demo", ApplicationTitle("DEMO.EXE"));
  EXPECT_EQ("Tone", ApplicationTitle("build/TONE.v2.bin"));
  EXPECT_EQ("tone", ApplicationTitle("tone"));
}

}  // namespace
