#pragma once
// The dependency-injection container: installers bind, the container creates, injects, runs the
// lifecycle and frees. Usage:
//
//   di::Container project;                                     // root; scenes: Container(parent, "Main")
//   project.BindInstance(config);                              // borrowed; BindInstance(std::move(ptr)) owns
//   project.Bind<CurrencyService>().AsSingle().NonLazy();      // eager single
//   project.Bind<IAppSessionService, AppSessionService>().To<AppSessionService>().AsSingle();
//   project.BindInterfacesAndSelfTo<BootstrapService>().AsSingle().NonLazy();   // T::Interfaces
//   project.Bind<CurrencyReward>().AsTransient();              // a new one per resolve
//   project.Bind<StackNavigator>().WithId("main").FromSubContainerResolve(InstallNavigator).NonLazy();
//   project.BindInstance(templates).WhenInjectedInto<StackScreensInstancesManager>();
//   project.Bind<IFoo>().FromMethod([](di::Container& c) { return std::make_unique<Foo>(...); });
//   project.BindFactory<UnitTeamFactory>();                    // a PlaceholderFactory<UnitTeam, Args...>
//   project.QueueForInject(item);                              // Construct(...) during Start
//   project.Start(); project.ConnectTicks(loop);  ...  project.Dispose();
//
// Lifecycle: Start() injects the queue (queue order), creates eager singles and every single whose
// type has a lifecycle interface (binding order), then calls Initialize (binding order). Ticks run
// in binding order. Dispose() disposes the live child containers first, then calls Dispose and
// afterwards LateDispose in reverse creation order: an object is always created after its
// dependencies, so it is disposed before them. The destructor disposes when that has not happened
// and frees owned objects in reverse creation order. A child must be destroyed before its parent.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/di/di_error.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/di/placeholder_factory.h"
#include "engine/di/provider.h"
#include "engine/signals/connection.h"
#include "engine/util/type_name.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::di {

template <class... Contracts>
class BindingBuilder;
template <class TFactory, class Base>
class FactoryBuilderImpl;
namespace detail {
template <class D>
struct Dep;
template <class T, class... A>
PlaceholderFactory<T, A...> FactoryBaseOf(const PlaceholderFactory<T, A...>*);
}  // namespace detail
template <class TFactory>
using FactoryBuilder =
    FactoryBuilderImpl<TFactory, decltype(detail::FactoryBaseOf(static_cast<const TFactory*>(nullptr)))>;

// One Bind, BindInstance or BindFactory call as the container holds it: the bound type (the
// concrete type when the call named one, else its first contract) and the contracts it answers
// to, in the call's order. A sub-container's binding is one record; its insides are its own.
struct BindingRecord {
    std::string_view type;
    std::vector<std::string_view> contracts;
    std::string_view id;  // empty unless WithId
};

class Container {
public:
    explicit Container(std::string name = "project");
    // A child resolves what it does not bind itself from the parent; its own bindings shadow.
    Container(Container& parent, std::string name);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    std::unique_ptr<Container> CreateChild(std::string name);
    const std::string& Name() const { return _name; }
    Container* Parent() const { return _parent; }

    // --- binding (before Start) ---
    template <class... Contracts>
    BindingBuilder<Contracts...> Bind();
    template <class T>
    auto BindInterfacesTo();
    template <class T>
    auto BindInterfacesAndSelfTo();
    template <class T>
    BindingBuilder<T> BindInstance(T& instance);  // borrowed: the caller keeps it alive
    template <class T>
    BindingBuilder<T> BindInstance(std::unique_ptr<T> instance);  // owned
    template <class TFactory>
    FactoryBuilder<TFactory> BindFactory();

    // What this container itself binds (not its parents), in call order. Built from the
    // container's own bookkeeping on each call, so keeping it costs nothing while the game runs.
    std::vector<BindingRecord> Bindings() const;
    // The types of the objects queued for injection before Start, in the order they are injected
    // (one handed over later is injected at once and not listed).
    const std::vector<std::string_view>& QueuedInjections() const { return _queuedForInject; }

    // --- resolving ---
    template <class T>
    T& Resolve(std::string_view id = {});
    template <class T>
    T* TryResolve(std::string_view id = {});
    template <class T>
    bool HasBinding(std::string_view id = {}) const;
    // A new T owned by the caller: constructor dependencies resolved here, then args; Construct too.
    template <class T, class... Args>
    std::unique_ptr<T> Instantiate(Args&&... args);
    // Calls object.Construct(...) with the dependencies T::ConstructInject declares.
    template <class T>
    void InjectInto(T& object);
    // Injects during Start, in queue order (at once when already started).
    template <class T>
    void QueueForInject(T& object);

    // --- lifecycle ---
    void Start();
    void Tick();
    void LateTick();
    // Ticks follow the loop's update and late update until Dispose.
    void ConnectTicks(loop::MainLoop& loop);
    void Dispose();
    bool Started() const { return _state >= State::Initializing; }
    bool Disposed() const { return _state >= State::Disposing; }

private:
    enum class State { Installing, Starting, Initializing, Running, Disposing, Disposed };
    struct TickItem {
        std::size_t order;
        std::size_t seq;
        ITickable* tick;
        ILateTickable* lateTick;
        std::string_view name;
    };
    template <class... Contracts>
    friend class BindingBuilder;
    template <class TFactory, class Base>
    friend class FactoryBuilderImpl;
    template <class D>
    friend struct detail::Dep;

    Container(Container& parent, std::string name, bool subContainer);

    template <class T, class... I>
    BindingBuilder<I...> BindList(Interfaces<I...>*);

    detail::Provider& AddProvider(std::string_view name);
    detail::Binding& AddBinding(detail::Provider& provider, std::size_t contract, std::string_view contractName);
    detail::Entry& Adopt(std::unique_ptr<detail::Entry> entry, std::size_t order);
    void AdoptInstance(detail::Provider& provider, std::unique_ptr<detail::Entry> entry);
    std::unique_ptr<detail::Entry> MakeSubContainer(std::function<void(Container&)> install, std::string_view name);
    void EnsureInstalling(std::string_view what) const;

    struct SubContainerHolder;
    // localOnly: a sub-container's contracts never fall back to the binding that made it.
    void* ResolveRaw(const detail::Request& request, bool optional, bool localOnly = false);
    std::string MissingText(const detail::Request& request, bool localOnly);
    const detail::Binding* FindBinding(const detail::Request& request) const;
    void* ResolveBinding(const detail::Binding& binding);
    void* ProvideObject(detail::Provider& provider);
    void InitializeLate(detail::Entry& entry);
    void Validate() const;
    std::string ResolvingChain() const;
    Container& Root();

    void DisposePhase();
    void LateDisposePhase();
    void AddTickItem(std::vector<TickItem>& list, const TickItem& item);
    void MergePendingTicks();

    std::string _name;
    Container* _parent = nullptr;
    bool _subContainer = false;  // made by FromSubContainerResolve: disposed with its binding
    bool _orphaned = false;
    State _state = State::Installing;
    std::vector<Container*> _children;
    std::vector<std::unique_ptr<detail::Provider>> _providers;  // binding order
    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    std::unordered_map<std::size_t, std::vector<detail::Binding*>> _byContract;
    std::vector<std::unique_ptr<detail::Entry>> _entries;  // creation order
    std::size_t _nextSeq = 0;
    std::vector<std::function<void(Container&)>> _injectQueue;
    std::vector<std::string_view> _queuedForInject;
    std::vector<TickItem> _tickables, _lateTickables, _pendingTicks;
    bool _ticking = false;
    std::vector<const detail::Provider*> _resolving;  // used on the root only
    signals::Connection _updateConnection, _lateUpdateConnection;
};

// A type-erased "inject this component" for systems that hold objects through a base (scene
// components): empty when T declares no Construct dependencies.
template <class T, class Base = T>
std::function<void(Base&, Container&)> MakeInjector();

}  // namespace engine::di

#include "engine/di/dependency.h"
#include "engine/di/binding_builder.h"
#include "engine/di/factory_builder.h"
#include "engine/di/container_templates.h"
