#include "game/ui/main_menu/currency_panel.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using game::model::CurrencyType;

// Balances only; every change is announced, as the real service does.
class FakeCurrencies final : public game::economy::ICurrencyService {
public:
    std::int32_t Hard() const override { return GetCurrency(CurrencyType::Hard); }
    std::int32_t Soft() const override { return GetCurrency(CurrencyType::Soft); }
    std::int32_t Energy() const override { return GetCurrency(CurrencyType::Energy); }
    std::int32_t GetCurrency(CurrencyType t) const override {
        auto it = _balances.find(t);
        return it == _balances.end() ? 0 : it->second;
    }
    std::int32_t Set(CurrencyType t, std::int32_t v) override {
        _balances[t] = v;
        _changed(t);
        return v;
    }
    std::int32_t Add(CurrencyType t, std::int32_t v) override { return Set(t, GetCurrency(t) + v); }
    std::int32_t Reduce(CurrencyType t, std::int32_t v) override { return Set(t, GetCurrency(t) - v); }
    bool TryReduce(CurrencyType t, std::int32_t v) override {
        if (GetCurrency(t) < v) return false;
        Reduce(t, v);
        return true;
    }
    engine::signals::Callback<CurrencyType>& OnCurrencyValueChange() override { return _changed; }

private:
    std::map<CurrencyType, std::int32_t> _balances;
    engine::signals::Callback<CurrencyType> _changed;
};

struct PanelFixture {
    FakeCurrencies currencies;
    game::ui::CurrencyPanel panel;
    explicit PanelFixture(std::int32_t soft) {
        currencies.Set(CurrencyType::Soft, soft);
        panel.SetDisplayCurrency(CurrencyType::Soft);
        panel.Construct(currencies);
    }
    // Frames of 1/60 s until the count ends (at most `limit`); the texts shown in order.
    std::vector<std::string> Run(int limit = 2000) {
        std::vector<std::string> shown;
        for (int i = 0; i < limit && panel.IsCounting(); ++i) {
            panel.Update(1.0f / 60);
            shown.push_back(panel.ValueText());
        }
        return shown;
    }
};

TEST(CurrencyPanel, CountsFrom120To150AndLandsOnTheExactBalance) {
    PanelFixture f(120);
    f.Run();
    EXPECT_EQ(f.panel.ValueText(), "120");
    f.currencies.Set(CurrencyType::Soft, 150);
    EXPECT_EQ(f.panel.FeatureValue(), 150);
    const auto shown = f.Run();
    ASSERT_FALSE(f.panel.IsCounting());
    ASSERT_GT(shown.size(), 2u) << "the change is counted, not shown at once";
    // Runs upward from 120, never past 150, and ends exactly on it.
    int last = 120;
    for (const auto& s : shown) {
        const int v = std::stoi(s);
        EXPECT_GE(v, last);
        EXPECT_LE(v, 150);
        last = v;
    }
    EXPECT_EQ(shown.back(), "150");
    EXPECT_FLOAT_EQ(f.panel.CurrentValue(), 150.0f);
}

// A count down ending a hair above the balance used to be rounded up: 120 showed as 121.
TEST(CurrencyPanel, ACountDownShowsTheBalanceNotOneMore) {
    PanelFixture f(150);
    f.Run();
    f.currencies.Set(CurrencyType::Soft, 120);
    f.Run();
    EXPECT_EQ(f.panel.ValueText(), "120");
}

// Each new balance is counted afresh: a clock kept across counts passes `seconds` after a few
// changes, and every later change would then jump at once.
TEST(CurrencyPanel, EveryNewBalanceIsCountedAgain) {
    PanelFixture f(100);
    f.Run();
    for (int balance : {200, 300, 400, 500, 600}) {
        SCOPED_TRACE(balance);
        f.currencies.Set(CurrencyType::Soft, balance);
        const auto shown = f.Run();
        EXPECT_GT(shown.size(), 10u);
        EXPECT_EQ(f.panel.ValueText(), std::to_string(balance));
    }
}

TEST(CurrencyPanel, IgnoresOtherCurrencies) {
    PanelFixture f(10);
    f.Run();
    f.currencies.Set(CurrencyType::Energy, 99);
    EXPECT_FALSE(f.panel.IsCounting());
    EXPECT_EQ(f.panel.FeatureValue(), 10);
}

}  // namespace
