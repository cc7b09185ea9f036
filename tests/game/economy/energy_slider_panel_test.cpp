/*
 * Checks the energy bar, which shows the current energy against the tables' full energy of 50. The
 * panel listens to the currency service, so its text follows a change at once, while the slider
 * only moves when Update is called with the frame time. Each Update closes a share of the
 * remaining gap, set by speed times time.
 */
#include "game/economy/energy_slider_panel.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/economy/currency_service.h"

namespace {

using game::economy::CurrenciesDefaultValues;
using game::economy::CurrencyService;
using game::model::CurrencyType;
using game::economy::EnergySliderPanel;

class EnergyPanel : public ::testing::Test {
protected:
    void SetUp() override {
        currencies.Initialize();
        currencies.Set(CurrencyType::Energy, 35);
    }
    test_economy::EconomyWorld w;
    CurrenciesDefaultValues defaults;
    // Built from w and defaults, so it must stay declared after them: members are constructed in
    // declaration order.
    CurrencyService currencies{w.events, w.bus, defaults, &w.tables.service};
    engine::ui::SliderLogic slider;
};

TEST_F(EnergyPanel, ShowsTheBalanceAgainstFullEnergy) {
    EnergySliderPanel panel(slider, 10.0f, currencies, w.tables.service);
    EXPECT_EQ(panel.DisplayedCurrency(), CurrencyType::Energy);
    EXPECT_EQ(slider.Max(), 50.0f);
    EXPECT_EQ(panel.ValueText(), "35/50");

    currencies.Reduce(CurrencyType::Energy, 5);
    EXPECT_EQ(panel.ValueText(), "30/50");  // at once, no counting
    EXPECT_EQ(panel.ShownValue(), 30);
    // A change of Soft must not reach the energy text.
    currencies.Add(CurrencyType::Soft, 100);
    EXPECT_EQ(panel.ValueText(), "30/50");
}

TEST_F(EnergyPanel, TheBarEasesTowardsTheBalanceAndRests) {
    EnergySliderPanel panel(slider, 10.0f, currencies, w.tables.service);
    slider.SetValue(0);
    // The share is 10 × 0.05 = 0.5, so the bar goes from 0 to 0 + 35 × 0.5 = 17.5.
    panel.Update(0.05f);  // half the way: 10 per second for a twentieth of a second
    EXPECT_FLOAT_EQ(slider.Value(), 17.5f);
    for (int i = 0; i < 60; ++i) panel.Update(0.05f);
    EXPECT_NEAR(slider.Value(), 35.0f, 0.1f);
    const float rested = slider.Value();
    panel.Update(0.05f);
    EXPECT_EQ(slider.Value(), rested);
    // Here speed times time is 100, so the share has to be limited to the whole gap or the bar
    // would shoot past the balance.
    panel.Update(10.0f);  // a long frame does not overshoot
    EXPECT_LE(slider.Value(), 35.0f);
}

// The text shows the real balance, 80, while the bar's target stops at the slider's maximum of 50.
TEST_F(EnergyPanel, EnergyPastFullRestsAtTheEndOfTheBar) {
    EnergySliderPanel panel(slider, 10.0f, currencies, w.tables.service);
    currencies.Set(CurrencyType::Energy, 80);
    EXPECT_EQ(panel.ValueText(), "80/50");
    for (int i = 0; i < 200; ++i) panel.Update(0.05f);
    EXPECT_NEAR(slider.Value(), 50.0f, 0.1f);
}

}  // namespace
