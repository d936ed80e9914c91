// Titles and buttons written in capitals: translated letters with accents change case with the
// rest of the word instead of staying small in the middle of it.
#include <gtest/gtest.h>

#include "game/util/text_case.h"

namespace striker {
namespace {

TEST(TextCase, AccentedLettersChangeCaseWithTheWord) {
    struct Case {
        const char* small;
        const char* capitals;
    };
    for (const Case c :
         {Case{"zufälliges trikot", "ZUFÄLLIGES TRIKOT"},
          Case{"münzen gewonnen", "MÜNZEN GEWONNEN"}, Case{"glücksleiter", "GLÜCKSLEITER"},
          Case{"équipe", "ÉQUIPE"}, Case{"öà 1:0 +30", "ÖÀ 1:0 +30"}}) {
        SCOPED_TRACE(c.small);
        EXPECT_EQ(text::ToUpper(c.small), c.capitals);
        EXPECT_EQ(text::ToLower(c.capitals), c.small);
    }
}

TEST(TextCase, LettersWithoutASimpleCapitalAndBrokenBytesStayAsTheyAre) {
    for (const char* same : {"ß", "×÷", "ÿ", "Ωω", "\xC3", "\xC3\xC3"}) {
        SCOPED_TRACE(same);
        EXPECT_EQ(text::ToUpper(same), same);
        EXPECT_EQ(text::ToLower(same), same);
    }
    EXPECT_EQ(text::ToUpper("a\xC3"), "A\xC3");
}

}  // namespace
}  // namespace striker
