#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/balance/data_parameter.h"

namespace game::balance {

// A source of cells.
template <class T>
class IDataSocket {
public:
    using Callback = std::function<void(std::optional<std::vector<DataParameter<T>>>)>;

    virtual ~IDataSocket() = default;
    virtual std::vector<DataParameter<T>> GetDatas() = 0;
    virtual void GetDatasAsync(Callback callback) = 0;
};

template <class T>
class DataSocket : public IDataSocket<T> {
public:
    using typename IDataSocket<T>::Callback;
    // The base knows no cells and answers with no list.
    void GetDatasAsync(Callback callback) override {
        if (callback) callback(std::nullopt);
    }
};

template <class T>
using DataSocketPtr = std::shared_ptr<IDataSocket<T>>;

// A configuration asset that builds a socket.
template <class T>
class IDataSocketAsset {
public:
    virtual ~IDataSocketAsset() = default;
    virtual DataSocketPtr<T> GetSocket() const = 0;
};

template <class T>
class DataSocketAsset : public IDataSocketAsset<T> {};

}  // namespace game::balance
