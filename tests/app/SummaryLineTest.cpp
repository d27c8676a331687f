// The summary line of a bot or a replay shows the stored texts as they are, except the bytes a
// terminal takes for controls: a hostile saved game cannot break the line or move the cursor.

#include "app/autoplay/Autoplay.h"
#include "game/flow/PrefsKeys.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using SummaryLine = testsupport::StoreFixture;

TEST_F(SummaryLine, ShowsControlBytesOfStoredTextsAsQuestionMarks) {
    store().setFloat(prefs::kTotalCurrency, 20.5f);
    store().setString(prefs::kNamePlayer, std::string("Ro\x1b[2Jbin\nsummary: fake\0end", 27));
    store().setString(prefs::kStoreName, "Corner\xc2\x9b"
                                         "31m Market\x7f");
    store().setString(prefs::kPro, "sodacanbox\r");
    store().setString(prefs::kPro_, "milk\xc2\x85"
                                    "box");
    store().setString(prefs::kProduct, "caf\xc3\xa9");
    std::ostringstream out;
    autoplay::printSummary(out, 3, 1, 61.5);
    EXPECT_EQ(out.str(), "summary: coins 20.5, stage 0, pro \"sodacanbox?\", pro_ \"milk?box\", product "
                         "\"caf\xc3\xa9\", sales 3, batches 1, player \"Ro?[2Jbin?summary: fake?end\", "
                         "store \"Corner?31m Market?\", game time 61 s\n");
}

} // namespace
