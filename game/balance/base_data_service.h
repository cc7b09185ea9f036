#pragma once
#include <string>

#include "game/balance/data_service.h"

namespace game::balance {

// The one data service of the game: every cell value is text.
class BaseDataService final : public DataService<std::string> {
public:
    using DataService::DataService;
};

using StringParameter = DataParameter<std::string>;

}  // namespace game::balance
