#include "game/ui/tutorials/tutorial_due_check.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::ui::TutorialType;

TEST(TutorialDueCheck, OneStepAtATimeInOrder) {
    struct Case {
        std::set<std::string, std::less<>> stored;
        TutorialType type;
        int step;
        bool due;
    };
    const Case cases[] = {
        {{}, TutorialType::Spin, 1, true},  // a fresh install
        {{"Spin1"}, TutorialType::Spin, 1, false},  // never returns once done
        {{}, TutorialType::Update, 2, false},  // not before its first step is stored
        {{"Update1"}, TutorialType::Update, 2, true},
        {{"Update1", "Update2"}, TutorialType::Update, 2, false},
        {{"Update1"}, TutorialType::Update, 3, false},  // no skipping ahead
        {{"Spin1"}, TutorialType::Update, 2, false},  // another tutorial's keys do not count
        {{"Update1"}, TutorialType::TierUp, 1, true},
        {{}, TutorialType::Spin, 0, false},  // steps count from 1
    };
    for (const auto& c : cases) {
        const auto has = [&c](std::string_view key) { return c.stored.contains(key); };
        EXPECT_EQ(game::ui::IsTutorialPartDue(c.type, c.step, has), c.due)
            << static_cast<int>(c.type) << " step " << c.step << " over " << c.stored.size() << " key(s)";
    }
}

}  // namespace
