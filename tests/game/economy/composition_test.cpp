// The economy as the project-wide container composes it: the registry before the containers, the
// tables before the configurations, and a relaunch over the same preferences.
#include <gtest/gtest.h>

#include <filesystem>

#include "economy_composition.h"
#include "game/balance/base_data_service_installer.h"

namespace {

using namespace game;
using engine::di::Container;

const std::filesystem::path kData = REELBOUND_DATA_DIR;

}  // namespace

TEST(Composition, TheContainerBuildsTheEconomyAndARelaunchRestoresIt) {
    test_economy::EconomyPlatform p;
    for (int launch = 0; launch < 2; ++launch) {
        Container c;
        test_economy::InstallEconomy(c, p, [](Container& project) {
            balance::BaseDataServiceInstaller::Load(kData / "config/data_sockets.json", kData).InstallBindings(project);
        });
        c.Start();

        auto& currencies = c.Resolve<economy::ICurrencyService>();
        auto& progress = c.Resolve<economy::GameProgressService>();
        EXPECT_EQ(c.Resolve<persistence::DataContainersService>().Count(), 2u);
        if (launch == 0) {
            EXPECT_EQ(currencies.Soft(), 250);
            EXPECT_EQ(currencies.Energy(), 50);  // the shipped "Full_Energy", not the default of 7
            currencies.Reduce(model::CurrencyType::Energy, 8);
            progress.IncreaseLevel(2);
        } else {
            EXPECT_EQ(currencies.Energy(), 42);
            EXPECT_EQ(progress.Level(), 2);
        }
        c.Dispose();
    }
    // The first launch flushed at teardown; the second changed nothing and wrote nothing.
    EXPECT_EQ(p.prefs.SaveCount(), 1);
}
