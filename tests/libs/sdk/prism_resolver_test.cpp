/*
 * Runs the resolver on known documents with scripted random numbers, so that each outcome can be
 * worked out by hand. The first test takes small built documents through ResolvePrism and compares
 * the selected values, the new assignments, the new exclusions and the number of draws used. The
 * second checks the choice of a variant alone, and the last resolves a larger fixture file for two
 * kinds of player. The order of the scripted floats matters: for an experiment, the variant draw
 * comes before the entry roll.
 */
#include "libs/sdk/prism_resolver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "prism_fixture.h"

using namespace orvane_sdk;
using namespace prism_test;
using nlohmann::ordered_json;

TEST(PrismResolver, ConditionsAndExperimentsResolveAsTheTableSays) {
    // Without an experiment, "delay" resolves to 50: conditions 1 and 2 both fit, and condition 2
    // has the lower priority number. A result of 50 therefore means that no experiment took
    // effect, and 30 that the parameter's default was chosen.
    struct Case {
        const char* name;
        ordered_json experiments;
        // Assignments from earlier launches. While the experiment is running or collecting, they
        // apply without new draws, even for a new-users-only experiment on a later launch. If the
        // assigned variant no longer exists, the experiment is passed over and no other variant is
        // drawn.
        VariantMap prior;
        // Experiments the player was kept out of earlier; they are not rolled again.
        std::map<int, bool> skipped;
        bool firstLaunch;
        std::vector<float> draws;  // variant draw in [0, 100], then the entry roll in [0, 1)
        // Expected values are JSON text, as Selected returns them, hence the inner quotes around
        // titles.
        const char* delay;
        const char* title;
        // Holds only what this run adds: a case whose prior assignment still applies expects an
        // empty map here.
        VariantMap assigned;
        // Filled only when the entry roll fails. With a share of 50, a roll of 0.5 is already out,
        // because the roll must be below the share. Being barred by status, launch or a claimed
        // key does not exclude.
        std::vector<int> excluded;
    } cases[] = {
        {"the lowest priority that fits wins; the valueless city fits no comparison",
         ordered_json::array(),
         {},
         {},
         true,
         {},
         "50",
         "\"A\"",
         {},
         {}},
        {"an experiment overrides the conditions",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}))}),
         {},
         {},
         true,
         {50, 0.99999994f},
         "45",
         "\"A\"",
         {{7, 70}},
         {}},
        {"0 % never assigns and excludes",
         ordered_json::array({Experiment(7, 0, ordered_json::array({Variant(70, 100, "delay", 45)}))}),
         {},
         {},
         true,
         {50, 0.0f},
         "50",
         "\"A\"",
         {},
         {7}},
        {"a roll at the share's edge is out",
         ordered_json::array({Experiment(7, 50, ordered_json::array({Variant(70, 100, "delay", 45)}))}),
         {},
         {},
         true,
         {50, 0.5f},
         "50",
         "\"A\"",
         {},
         {7}},
        {"30 and null: a draw of exactly 30 picks the first",
         ordered_json::array({Experiment(
             7, 100, ordered_json::array({Variant(70, 30, "delay", 1), Variant(71, nullptr, "delay", 2)}))}),
         {},
         {},
         true,
         {30, 0.1f},
         "1",
         "\"A\"",
         {{7, 70}},
         {}},
        {"30 and null: above 30 picks the null one (70)",
         ordered_json::array({Experiment(
             7, 100, ordered_json::array({Variant(70, 30, "delay", 1), Variant(71, nullptr, "delay", 2)}))}),
         {},
         {},
         true,
         {30.5f, 0.1f},
         "2",
         "\"A\"",
         {{7, 71}},
         {}},
        {"20/20/20 and a draw of 90: the last",
         ordered_json::array({Experiment(7, 100,
                                         ordered_json::array({Variant(70, 20, "delay", 1), Variant(71, 20, "delay", 2),
                                                              Variant(72, 20, "delay", 3)}))}),
         {},
         {},
         true,
         {90, 0.1f},
         "3",
         "\"A\"",
         {{7, 72}},
         {}},
        {"use_default_value selects the default over conditions",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 99, true)}))}),
         {},
         {},
         true,
         {1, 0.1f},
         "30",
         "\"A\"",
         {{7, 70}},
         {}},
        {"new users only: not assigned on a later launch",
         ordered_json::array(
             {Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "running", true)}),
         {},
         {},
         false,
         {},
         "50",
         "\"A\"",
         {},
         {}},
        {"new users only: an earlier assignment stays applied, no draws",
         ordered_json::array(
             {Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "running", true)}),
         {{7, 70}},
         {},
         false,
         {},
         "45",
         "\"A\"",
         {},
         {}},
        {"an earlier assignment of a collecting experiment still applies",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "collecting")}),
         {{7, 70}},
         {},
         false,
         {},
         "45",
         "\"A\"",
         {},
         {}},
        {"a collecting experiment assigns nobody new",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "collecting")}),
         {},
         {},
         true,
         {},
         "50",
         "\"A\"",
         {},
         {}},
        {"a skipped experiment drops its assignment",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}), "skipped")}),
         {{7, 70}},
         {},
         true,
         {},
         "50",
         "\"A\"",
         {},
         {}},
        {"an assigned variant that is gone passes the experiment over",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(71, 100, "delay", 45)}))}),
         {{7, 70}},
         {},
         true,
         {},
         "50",
         "\"A\"",
         {},
         {}},
        {"an excluded player stays out",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)}))}),
         {},
         {{7, true}},
         true,
         {},
         "50",
         "\"A\"",
         {},
         {}},
        {"a variant-less experiment stores nothing and draws nothing",
         ordered_json::array({Experiment(7, 100, ordered_json::array())}),
         {},
         {},
         true,
         {},
         "50",
         "\"A\"",
         {},
         {}},
        {"a claimed key keeps the later experiment out, not excluded",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)})),
                              Experiment(8, 100, ordered_json::array({Variant(80, 100, "delay", 46)}))}),
         {},
         {},
         true,
         {50, 0.1f, 50},
         "45",
         "\"A\"",
         {{7, 70}},
         {}},
        {"a later experiment on another key still applies",
         ordered_json::array({Experiment(7, 100, ordered_json::array({Variant(70, 100, "delay", 45)})),
                              Experiment(8, 100, ordered_json::array({Variant(80, 100, "title", "B")}))}),
         {},
         {},
         true,
         {50, 0.1f, 50, 0.1f},
         "45",
         "\"B\"",
         {{7, 70}, {8, 80}},
         {}},
    };
    // The draw lists also show where a decision falls. When "delay" is already claimed, the second
    // experiment uses a variant draw but no entry roll ({50, 0.1, 50}), so the key is checked
    // between the two. Experiments that are collecting, skipped or without variants use no draws.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigDocument document = Read(Document(c.experiments));
        // A new source for each case, so leftover floats and the draw count do not carry over.
        engine::random::ScriptedRandom random;
        for (float d : c.draws) random.PushFloat(d);
        const Resolution r = ResolvePrism(document, Player(), {c.prior, c.skipped, c.firstLaunch}, random);
        EXPECT_EQ(Selected(r, "delay"), c.delay);
        EXPECT_EQ(Selected(r, "title"), c.title);
        EXPECT_EQ(r.newAssignments, c.assigned);
        EXPECT_EQ(r.newExclusions, c.excluded);
        // Catches a change in the number of draws even when the resolved values happen to stay the
        // same.
        EXPECT_EQ(random.FloatDraws(), static_cast<int>(c.draws.size())) << "every scripted draw, and no more";
    }
}

// Shares are laid end to end from 0 and the draw picks the first variant whose upper edge it does
// not pass. Variants with share 0 split what the others leave of 100.
TEST(PrismResolver, VariantSharesByTheDraw) {
    auto variant = [](int id, float share) {
        VariantRecord v;
        v.id = id;
        v.percentage = share;
        return v;
    };
    // With shares 30 and 0, the second gets 70: a draw of 30 is still the first, 30.01 the second.
    // Three zeros get a third each, so 66.7 lies just past the second edge at about 66.67. With
    // 80, 40 and 0 the total is already over 100, so the open share gets nothing and 100 falls in
    // the second.
    struct Case {
        std::vector<VariantRecord> variants;
        float draw;
        int chosen;
    } cases[] = {
        {{variant(1, 30), variant(2, 0)}, 30, 1},
        {{variant(1, 30), variant(2, 0)}, 30.01f, 2},
        {{variant(1, 0), variant(2, 0), variant(3, 0)}, 66.7f, 3},
        {{variant(1, 0), variant(2, 0), variant(3, 0)}, 0, 1},
        {{variant(1, 20), variant(2, 20), variant(3, 20)}, 90, 3},  // past the total: the last
        {{variant(1, 80), variant(2, 40), variant(3, 0)}, 100, 2},  // nothing left for the third
        {{variant(1, 80), variant(2, 40), variant(3, 0)}, 80.5f, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ChooseVariant(c.variants, c.draw).id, c.chosen) << c.draw;
}

TEST(PrismDocument, TheRealisticDocumentResolvesForABrazilianPhone) {
    const ConfigDocument document = ReadFixture("config_document.json");
    // Stops the test at once if the fixture has been cut down, before the checks on single keys
    // give misleading failures.
    ASSERT_GE(document.parameters.size(), 6u);
    PlayerFacts facts;
    facts.properties["device_type"] = ordered_json("phone");
    facts.properties["device_locale"] = ordered_json("pt");
    facts.properties["device_country"] = ordered_json("BR");
    facts.properties["app_version"] = ordered_json("1.2.3");
    // The spin count decides the reward delay: with 120 the condition fits and gives 20; once the
    // counters are cleared below, the default 30 returns.
    facts.counters["spin_"] = 120;
    const VariantMap none;
    const std::map<int, bool> noneSkipped;

    engine::random::ScriptedRandom random;
    // Two open shares get 50 each, so 75 lands in the second, variant 41, and the roll of 0.3 lets
    // the player in.
    random.PushFloat(75).PushFloat(0.3f);  // experiment 4: the second of two null shares, entered
    // The false marks a later launch, which keeps the new-users-only experiment 3 out and leaves
    // its draws unused.
    Resolution r = ResolvePrism(document, facts, {none, noneSkipped, false}, random);
    EXPECT_EQ(Selected(r, "interDelayAfterRewardInSeconds"), "20") << "the spinners' condition, priority 0";
    EXPECT_EQ(Selected(r, "energyRefillAmount"), "8");
    // The Portuguese text comes from a condition; experiment 4's variant 41 leaves it in place,
    // whereas variant 40 in the second run does not.
    EXPECT_EQ(Selected(r, "shopBannerText"), "\"Oferta do dia!\"");
    EXPECT_EQ(Selected(r, "bossRageMultiplier"), "1.25");
    EXPECT_EQ(Selected(r, "tutorialSkippable"), "true");
    EXPECT_EQ(Selected(r, "dailyGiftEnabled"), "true");
    EXPECT_EQ(r.newAssignments, (VariantMap{{4, 41}})) << "3 is for new players only; 5 only collects";

    // A newcomer on the first launch: experiment 3 too, its null share taking the first half.
    facts.counters.clear();
    engine::random::ScriptedRandom newcomer;
    // Two pairs of variant draw and entry roll, one for each experiment entered. Both variant
    // draws, 40 and 25, are below 50 and take the first half.
    newcomer.PushFloat(40).PushFloat(0.49f).PushFloat(25).PushFloat(0.99f);
    // Only the launch flag and the cleared counters differ from the first run, so the changed
    // results come from these and from the draws.
    r = ResolvePrism(document, facts, {none, noneSkipped, true}, newcomer);
    EXPECT_EQ(r.newAssignments, (VariantMap{{3, 30}, {4, 40}}));
    EXPECT_EQ(Selected(r, "energyRefillAmount"), "8") << "the control variant changes nothing";
    EXPECT_EQ(Selected(r, "shopBannerText"), "\"Welcome!\"") << "use_default_value beats the condition";
    EXPECT_EQ(Selected(r, "interDelayAfterRewardInSeconds"), "30") << "no spins: the condition does not fit";
}
