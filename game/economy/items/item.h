#pragma once
#include <string>
#include <utility>

namespace game::economy {

// A grantable thing of the game: a character card or an amount of a currency. Items are
// designer-set in the items configuration and receive their services by injection.
class Item {
public:
    virtual ~Item() = default;

    const std::string& Id() const { return _id; }
    // A sprite path under the art folder.
    const std::string& Icon() const { return _icon; }

    // Grant the item once, or `amount` times.
    virtual bool Receive() { return Receive(1); }
    virtual bool Receive(int amount) = 0;

protected:
    Item(std::string id, std::string icon) : _id(std::move(id)), _icon(std::move(icon)) {}

private:
    std::string _id;
    std::string _icon;
};

}  // namespace game::economy
