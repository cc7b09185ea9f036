/*
 * Records bindings, builds objects from them on demand and drives their lifecycle. A resolve looks
 * for a binding here and then up through the parents, and the container that holds the binding
 * builds the object and keeps its entry. Bindings are made while Installing; Start then checks
 * them, builds the objects that cannot wait and initialises them, after which ticks run until
 * disposal. Initialisation and ticks follow the order of binding, while disposal and destruction
 * run backwards through the order of creation. The stack of providers being built is shared by the
 * whole container tree through its root.
 */
#include "engine/di/container.h"

#include <algorithm>
#include <exception>

#include "engine/di/log_texts.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"

namespace engine::di {

// Owns a private sub-container and passes the owner's lifecycle on to it at the binding's place:
// the sub-container starts when the owner initialises it and is disposed with the owner.
struct Container::SubContainerHolder final : IInitializable, ITickable, ILateTickable, IDisposable, ILateDisposable {
    // The true marks the container as a sub-container, so the owner's walks over its children skip
    // it and its disposal comes only through this holder.
    SubContainerHolder(Container& owner, std::string name) : sub(owner, std::move(name), true) {}
    void Initialize() override { sub.Start(); }
    void Tick() override { sub.Tick(); }
    void LateTick() override { sub.LateTick(); }
    void Dispose() override { sub.DisposePhase(); }
    void LateDispose() override { sub.LateDisposePhase(); }
    Container sub;
};

namespace {
std::string WithId(std::string_view type, std::string_view id) {
    if (id.empty()) return std::string(type);
    return fmt::format("{} with id \"{}\"", type, id);
}

template <class F>
void CallLogged(std::string_view what, std::string_view type, F&& call) {
    // An exception ends here as a log line, so one failing object does not keep the others from
    // their tick or disposal.
    try {
        call();
    } catch (const std::exception& e) {
        log::Error(log_texts::kCallFailed, what, type, e.what());
    } catch (...) {
        log::Error(log_texts::kCallFailedUnknown, what, type);
    }
}
}  // namespace

Container::Container(std::string name) : _name(std::move(name)) {}

Container::Container(Container& parent, std::string name) : Container(parent, std::move(name), false) {}

Container::Container(Container& parent, std::string name, bool subContainer)
    : _name(std::move(name)), _parent(&parent), _subContainer(subContainer) {
    // Checked before registering, so a refused child leaves no pointer behind in the parent's
    // list.
    if (parent._state >= State::Disposing)
        throw DiError(fmt::format("Cannot make container \"{}\" under the disposed container \"{}\"", _name, parent._name));
    parent._children.push_back(this);
}

Container::~Container() {
    // Every lifecycle call is made while all the objects still exist. Only then are the entries
    // dropped from the back, so an object goes before the dependencies that were built for it.
    Dispose();
    while (!_entries.empty()) _entries.pop_back();
    // Sub-containers took themselves off this list when their entries were dropped above. A child
    // still here is owned elsewhere and lives on, so it is cut loose; resolving past it then
    // throws instead of following a dead parent pointer.
    for (Container* child : _children) {
        log::Error(log_texts::kParentDestroyedFirst, _name, child->_name);
        child->_parent = nullptr;
        child->_orphaned = true;
    }
    if (_parent) std::erase(_parent->_children, this);
}

std::unique_ptr<Container> Container::CreateChild(std::string name) {
    return std::make_unique<Container>(*this, std::move(name));
}

std::vector<BindingRecord> Container::Bindings() const {
    std::vector<BindingRecord> records(_providers.size());
    for (std::size_t i = 0; i < _providers.size(); ++i) records[i].type = _providers[i]->name;
    // _bindings is in call order too, so each record's contracts keep the order they were named in.
    for (const auto& b : _bindings) {
        // A provider's order is its index in _providers, so it also picks the record.
        BindingRecord& r = records[b->provider->order];
        r.contracts.push_back(b->contractName);
        r.id = b->id;
    }
    return records;
}

void Container::EnsureInstalling(std::string_view what) const {
    if (_state != State::Installing)
        throw DiError(fmt::format("Cannot bind {} in container \"{}\": it has already started", what, _name));
}

detail::Provider& Container::AddProvider(std::string_view name) {
    auto provider = std::make_unique<detail::Provider>();
    // The order is fixed at the moment of binding and later sorts initialisation and ticks.
    // Providers are held by pointer, so the references that builders keep survive growth of the
    // vector.
    provider->order = _providers.size();
    provider->name = name;
    _providers.push_back(std::move(provider));
    return *_providers.back();
}

detail::Binding& Container::AddBinding(detail::Provider& provider, std::size_t contract, std::string_view contractName) {
    auto binding = std::make_unique<detail::Binding>();
    binding->contract = contract;
    binding->contractName = contractName;
    binding->provider = &provider;
    _byContract[contract].push_back(binding.get());
    _bindings.push_back(std::move(binding));
    return *_bindings.back();
}

detail::Entry& Container::Adopt(std::unique_ptr<detail::Entry> entry, std::size_t order) {
    entry->order = order;
    entry->seq = _nextSeq++;
    // The same object reached through a second binding gets each lifecycle call once.
    auto& l = entry->lifecycle;
    for (const auto& e : _entries) {
        if (l.init == e->lifecycle.init) l.init = nullptr;
        if (l.tick == e->lifecycle.tick) l.tick = nullptr;
        if (l.lateTick == e->lifecycle.lateTick) l.lateTick = nullptr;
        if (l.dispose == e->lifecycle.dispose) l.dispose = nullptr;
        if (l.lateDispose == e->lifecycle.lateDispose) l.lateDispose = nullptr;
    }
    _entries.push_back(std::move(entry));
    detail::Entry& e = *_entries.back();
    if (l.tick) AddTickItem(_tickables, TickItem{e.order, e.seq, l.tick, nullptr, e.typeName});
    if (l.lateTick) AddTickItem(_lateTickables, TickItem{e.order, e.seq, nullptr, l.lateTick, e.typeName});
    return e;
}

// A given instance is adopted while binding, ahead of objects built later, and is therefore
// disposed after them.
void Container::AdoptInstance(detail::Provider& provider, std::unique_ptr<detail::Entry> entry) {
    provider.source = detail::Source::Instance;
    provider.single = true;
    provider.make = nullptr;
    provider.instance = &Adopt(std::move(entry), provider.order);
}

std::unique_ptr<detail::Entry> Container::MakeSubContainer(std::function<void(Container&)> install, std::string_view name) {
    auto holder = std::make_unique<SubContainerHolder>(*this, fmt::format("{}/{}", _name, name));
    // The bindings are installed now, but the sub-container starts only when the holder is
    // initialised. Until then it can already be resolved from.
    install(holder->sub);
    auto entry = detail::Own(std::move(holder));
    entry->typeName = name;
    return entry;
}

// The resolving stack lives here, so a cycle that passes through several containers is still seen.
Container& Container::Root() {
    Container* c = this;
    while (c->_parent) c = c->_parent;
    return *c;
}

std::string Container::ResolvingChain() const {
    const Container* c = this;
    while (c->_parent) c = c->_parent;
    std::string chain;
    for (const auto* p : c->_resolving) {
        if (!chain.empty()) chain += " -> ";
        chain += p->name;
    }
    return chain;
}

std::string Container::MissingText(const detail::Request& r, bool localOnly) {
    std::string text = "No binding for " + WithId(r.contractName, r.id);
    if (r.target.type != detail::kAnyTarget) text += fmt::format(" (a dependency of {})", r.target.name);
    text += fmt::format(" in container \"{}\"", _name);
    if (!localOnly && _parent) text += " or its parents";
    if (std::string chain = ResolvingChain(); !chain.empty()) text += "; while creating " + chain;
    return text;
}

const detail::Binding* Container::FindBinding(const detail::Request& r) const {
    auto it = _byContract.find(r.contract);
    if (it == _byContract.end()) return nullptr;
    const detail::Binding* conditional = nullptr;
    const detail::Binding* plain = nullptr;
    int conditionalCount = 0, plainCount = 0;
    for (const detail::Binding* b : it->second) {
        if (b->id != r.id) continue;
        // A request for another target passes over a conditional binding without counting it. One
        // conditional match beside two plain ones is returned; two plain ones alone are an error.
        if (b->whenInto == detail::kAnyTarget) {
            plain = b;
            ++plainCount;
        } else if (b->whenInto == r.target.type) {
            conditional = b;
            ++conditionalCount;
        }
    }
    // A binding made for this very target is more specific than a general one.
    if (conditionalCount > 1 || (conditionalCount == 0 && plainCount > 1))
        throw DuplicateBindingError(fmt::format("Duplicate binding for {} in container \"{}\": bound {} times",
                                                WithId(r.contractName, r.id), _name,
                                                conditionalCount > 1 ? conditionalCount : plainCount));
    return conditional ? conditional : plain;
}

void* Container::ResolveRaw(const detail::Request& r, bool optional, bool localOnly) {
    for (Container* c = this; c; c = c->_parent) {
        // The owner of the binding does the work, not the container that was asked: a parent's
        // object gets its dependencies from the parent and its own parents, never from the child.
        if (const detail::Binding* b = c->FindBinding(r)) return c->ResolveBinding(*b);
        if (localOnly) break;
        // The search would have gone on to a parent that no longer exists, so this throws even for
        // an optional request.
        if (c->_orphaned)
            throw DiError(fmt::format("Container \"{}\" outlived its parent and cannot resolve {}", c->_name,
                                      WithId(r.contractName, r.id)));
    }
    if (optional) return nullptr;
    throw MissingBindingError(MissingText(r, localOnly));
}

void* Container::ResolveBinding(const detail::Binding& b) {
    void* object = ProvideObject(*b.provider);
    if (b.provider->source == detail::Source::SubContainer) {
        auto* holder = static_cast<SubContainerHolder*>(object);
        // Looked up locally only: going up from the sub-container could find this same binding
        // again and never end. The id and target of the outer binding are not passed in.
        return holder->sub.ResolveRaw(detail::Request{b.contract, b.contractName, {}, {}}, false, true);
    }
    return b.cast(object);
}

void* Container::ProvideObject(detail::Provider& p) {
    if (p.source == detail::Source::None)
        throw DiError(fmt::format("Binding of {} in container \"{}\" has no source: add To<T>(), FromInstance, "
                                  "FromMethod, FromFactory, FromResolve or FromSubContainerResolve",
                                  p.name, _name));
    // An instance is returned even if the binding was later marked transient, since it has no make
    // function to call.
    if (p.source == detail::Source::Instance || (p.single && p.instance)) return p.instance->object;

    Container& root = Root();
    if (std::find(root._resolving.begin(), root._resolving.end(), &p) != root._resolving.end()) {
        // The text starts at the repeated provider, not at the bottom of the stack: with X, A, B
        // being built and B asking for A, it reads "A -> B -> A".
        std::string chain;
        bool inCycle = false;
        for (const auto* q : root._resolving) {
            inCycle = inCycle || q == &p;
            if (inCycle) chain += std::string(q->name) + " -> ";
        }
        throw CircularDependencyError("Circular dependency: " + chain + std::string(p.name));
    }
    detail::Entry* made = nullptr;
    {
        root._resolving.push_back(&p);
        // Pops on every way out, including the early return below and an exception from make; a
        // provider left on the stack would make later resolves look circular.
        struct Pop {
            std::vector<const detail::Provider*>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{root._resolving};
        // An alias adds no entry here, so its object gets no second set of lifecycle calls. It is
        // on the stack while it resolves, so an alias that leads back to itself is reported as a
        // cycle.
        if (p.source == detail::Source::Resolve) return p.resolve(*this);
        // make resolves the dependencies first, so their entries come before this one. A transient
        // adds an entry with each resolve, kept until the container is destroyed.
        made = &Adopt(p.make(*this), p.order);
        if (p.single) p.instance = made;
    }
    // A single's instance is stored by now, so an Initialize that resolves back to this object
    // receives it.
    InitializeLate(*made);
    return made->object;
}

void Container::InitializeLate(detail::Entry& e) {
    if (!e.lifecycle.init || e.initialized) return;
    // Before Initializing, the pass in Start will reach the entry. From then on that pass works
    // from a list already collected, so a new object has to be initialised here.
    if (_state != State::Initializing && _state != State::Running) return;
    // Set before the call, so that nothing reached from Initialize can run it a second time.
    e.initialized = true;
    e.lifecycle.init->Initialize();
}

void Container::Validate() const {
    for (const auto& p : _providers)
        if (p->source == detail::Source::None)
            throw DiError(fmt::format("Binding of {} in container \"{}\" has no source: add To<T>(), FromInstance, "
                                      "FromMethod, FromFactory, FromResolve or FromSubContainerResolve",
                                      p->name, _name));
    // Unlike the check in FindBinding, this also catches duplicates that nobody resolves. The same
    // id with different targets is allowed.
    for (const auto& [contract, list] : _byContract) {
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j)
                if (list[i]->id == list[j]->id && list[i]->whenInto == list[j]->whenInto)
                    throw DuplicateBindingError(fmt::format("Duplicate binding for {} in container \"{}\"",
                                                            WithId(list[i]->contractName, list[i]->id), _name));
    }
}

void Container::Start() {
    if (_state != State::Installing) throw DiError(fmt::format("Container \"{}\" was already started", _name));
    Validate();
    _state = State::Starting;
    // The size is read on each turn and the function is moved out before it runs, so a call that
    // adds to the queue neither destroys itself nor loses the addition.
    for (std::size_t i = 0; i < _injectQueue.size(); ++i) {
        auto inject = std::move(_injectQueue[i]);
        inject(*this);
    }
    _injectQueue.clear();

    for (std::size_t i = 0; i < _providers.size(); ++i) {
        detail::Provider& p = *_providers[i];
        // Other bindings wait for their first resolve. Providers are visited in binding order,
        // though a dependency is built earlier when something before it needs it.
        if (p.eager || (p.single && p.lifecycleKnown)) ProvideObject(p);
    }

    _state = State::Initializing;
    std::vector<detail::Entry*> pending;
    for (const auto& e : _entries)
        if (e->lifecycle.init) pending.push_back(e.get());
    // Binding order wins over creation order. If A is bound first and needs B, B is created first
    // but A is initialised first; on disposal A again precedes B. Entries of one provider keep
    // their creation order.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const detail::Entry* a, const detail::Entry* b) { return a->order < b->order; });
    for (detail::Entry* e : pending) {
        if (e->initialized) continue;
        e->initialized = true;
        try {
            e->lifecycle.init->Initialize();
        } catch (const std::exception& ex) {
            // The pass stops here: the entries after this one stay uninitialised, and the
            // exception goes on to the caller of Start.
            log::Error(log_texts::kInitializeFailed, e->typeName, _name, ex.what());
            _state = State::Running;
            throw;
        }
    }
    _state = State::Running;
}

void Container::AddTickItem(std::vector<TickItem>& list, const TickItem& item) {
    // Inserting now would invalidate the loop that is walking the list, so the item waits for the
    // next Tick or LateTick.
    if (_ticking) {
        _pendingTicks.push_back(item);
        return;
    }
    // Goes in after items of equal order: adding 2 to 0, 2, 2, 5 puts it just before the 5.
    auto at = std::upper_bound(list.begin(), list.end(), item.order,
                               [](std::size_t order, const TickItem& t) { return order < t.order; });
    list.insert(at, item);
}

void Container::MergePendingTicks() {
    if (_pendingTicks.empty()) return;
    // Moved out first, because during a nested tick AddTickItem puts each item straight back into
    // _pendingTicks.
    auto pending = std::move(_pendingTicks);
    _pendingTicks.clear();
    for (const auto& item : pending) AddTickItem(item.tick ? _tickables : _lateTickables, item);
}

void Container::Tick() {
    if (_state != State::Running) return;
    MergePendingTicks();
    // The old value is restored afterwards, so a nested Tick does not clear the flag while the
    // outer loop is still walking.
    bool was = std::exchange(_ticking, true);
    for (const auto& item : _tickables) {
        if (_state != State::Running) break;
        CallLogged("Tick", item.name, [&] { item.tick->Tick(); });
    }
    _ticking = was;
}

void Container::LateTick() {
    if (_state != State::Running) return;
    MergePendingTicks();
    bool was = std::exchange(_ticking, true);
    for (const auto& item : _lateTickables) {
        if (_state != State::Running) break;
        CallLogged("LateTick", item.name, [&] { item.lateTick->LateTick(); });
    }
    _ticking = was;
}

void Container::ConnectTicks(loop::MainLoop& loop) {
    // The callbacks hold a bare this, which is why DisposePhase resets both connections before it
    // disposes anything.
    _updateConnection = loop.OnUpdate().Connect([this](float) { Tick(); });
    _lateUpdateConnection = loop.OnLateUpdate().Connect([this](float) { LateTick(); });
}

void Container::DisposePhase() {
    if (_state >= State::Disposing) return;
    // Set before any call goes out, so a Dispose that comes back here returns at once and no new
    // child can be attached.
    _state = State::Disposing;
    _updateConnection.Reset();
    _lateUpdateConnection.Reset();
    // Children hang on this container's objects: they go first.
    std::vector<Container*> children(_children.rbegin(), _children.rend());
    for (Container* child : children)
        if (!child->_subContainer) child->DisposePhase();
    // Counting down by index keeps working if a Dispose causes another entry to be added; such an
    // entry is not visited.
    for (std::size_t i = _entries.size(); i-- > 0;) {
        detail::Entry& e = *_entries[i];
        if (e.lifecycle.dispose) CallLogged("Dispose", e.typeName, [&] { e.lifecycle.dispose->Dispose(); });
    }
}

void Container::LateDisposePhase() {
    if (_state == State::Disposed) return;
    // Does nothing if that phase has already run. Children are covered by it too, so every Dispose
    // below this container comes before the first LateDispose.
    DisposePhase();
    std::vector<Container*> children(_children.rbegin(), _children.rend());
    for (Container* child : children)
        if (!child->_subContainer) child->LateDisposePhase();
    for (std::size_t i = _entries.size(); i-- > 0;) {
        detail::Entry& e = *_entries[i];
        if (e.lifecycle.lateDispose)
            CallLogged("LateDispose", e.typeName, [&] { e.lifecycle.lateDispose->LateDispose(); });
    }
    // Only the calls end here; the objects themselves live on in _entries until the destructor.
    _state = State::Disposed;
    _tickables.clear();
    _lateTickables.clear();
    _pendingTicks.clear();
}

void Container::Dispose() {
    DisposePhase();
    LateDisposePhase();
}

}  // namespace engine::di
