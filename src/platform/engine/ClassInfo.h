#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Component;
class SceneObject;

// Which operation of which class a binding calls: a button's call, a tap message, a delayed call.
struct OperationName {
    std::string_view className;
    std::string_view operation; // empty when the class does not register the member it was asked for
    friend bool operator==(const OperationName&, const OperationName&) = default;
};

// What a component class shows by name: its public operations without arguments (for delayed
// calls, messages, control bindings and the script's `call`) and its fields that refer to
// scene objects (for the script's `@Class.field` and for remapping references in copies).
class ClassInfo {
public:
    struct Operation {
        std::string_view name;
        void (*call)(Component&);
        const void* method = nullptr; // which member function it calls (detail::kMethodIdentity)
    };
    using CallVisitor = std::function<void(SceneObject* target, const OperationName& operation)>;
    struct ReferenceField {
        std::string_view name;
        size_t (*count)(const Component&);
        SceneObject* (*get)(const Component&, size_t index);
        // Rewrites every reference of the field through `remap` (template instantiation).
        void (*remap)(Component&, const std::function<SceneObject*(SceneObject*)>& remap);
        // Visits the calls by name the field holds (an event's persistent calls); null on a
        // field of plain references.
        void (*forEachCall)(const Component&, const CallVisitor& visit) = nullptr;
    };

    explicit ClassInfo(std::string_view name) : name_(name) {}

    std::string_view name() const { return name_; }
    const std::vector<Operation>& operations() const { return operations_; }
    const std::vector<ReferenceField>& fields() const { return fields_; }
    const Operation* findOperation(std::string_view name) const;
    const ReferenceField* findField(std::string_view name) const;

    // Builder steps, used as   ClassInfo::of<T>("T").operation<&T::Run>("Run").field<&T::target>("target")
    template <class T> struct Builder;
    template <class T> static Builder<T> of(std::string_view name);

    std::vector<Operation> operations_;
    std::vector<ReferenceField> fields_;

private:
    std::string_view name_;
};

namespace detail {

template <class F> struct ReferenceTraits;

template <> struct ReferenceTraits<ObjectRef> {
    static SceneObject* object(const ObjectRef& ref) { return ref.get(); }
    static void remap(ObjectRef& ref, const std::function<SceneObject*(SceneObject*)>& f) {
        // An empty or stale reference is left as it is and f is not called. When f returns null,
        // the reference becomes empty.
        if (SceneObject* o = ref.get()) ref = ObjectRef(f(o));
    }
};

SceneObject* objectOfComponent(Component* component);
Component* sameComponentOn(SceneObject* copy, const Component* original);

template <class C> struct ReferenceTraits<Ref<C>> {
    static SceneObject* object(const Ref<C>& ref) { return ref ? objectOfComponent(ref.get()) : nullptr; }
    static void remap(Ref<C>& ref, const std::function<SceneObject*(SceneObject*)>& f) {
        C* component = ref.get();
        if (component == nullptr) return;
        SceneObject* mapped = f(objectOfComponent(component));
        // An object mapped to itself keeps its reference without a search through the component
        // list.
        if (mapped == objectOfComponent(component)) return;
        // A null mapped object, or one with no component at that position, leaves the reference
        // empty. The cast relies on both objects having the same class at the same index.
        ref = Ref<C>(static_cast<C*>(sameComponentOn(mapped, component)));
    }
};

template <class F> struct FieldAccess {
    static size_t count(const F&) { return 1; }
    static SceneObject* get(const F& field, size_t) { return ReferenceTraits<F>::object(field); }
    static void remap(F& field, const std::function<SceneObject*(SceneObject*)>& f) {
        ReferenceTraits<F>::remap(field, f);
    }
};

// Missing entries still count: a list of three whose second object is gone has count 3, and get(1)
// gives null.
template <class E> struct FieldAccess<std::vector<E>> {
    static size_t count(const std::vector<E>& list) { return list.size(); }
    static SceneObject* get(const std::vector<E>& list, size_t i) {
        return i < list.size() ? ReferenceTraits<E>::object(list[i]) : nullptr;
    }
    static void remap(std::vector<E>& list, const std::function<SceneObject*(SceneObject*)>& f) {
        for (E& entry : list)
            ReferenceTraits<E>::remap(entry, f);
    }
};

// Run-time references are listed like declared ones; a copy has none to remap.
template <class T> struct FieldAccess<RunState<T>> : FieldAccess<T> {};

// Declared for use in decltype alone and so needs no body: from a member pointer of type ObjectRef
// T::* it yields ObjectRef.
template <class T, class M> M memberType(M T::*);

template <class Access, class F>
concept HoldsCalls = requires(const F& field, const ClassInfo::CallVisitor& visit) {
    Access::forEachCall(field, visit);
};

// One object per member function: the identity by which a member pointer finds the operation
// that calls it, whatever name the operation was registered under.
template <auto Method> inline constexpr char kMethodIdentity = 0;

template <class T, class R> T classOfMember(R (T::*)());
template <class T, class R> T classOfMember(R (T::*)() const);

OperationName nameOfOperation(const ClassInfo& info, const void* method);

using OperationLookup = OperationName (*)();
bool noteBoundInCode(OperationLookup lookup);
template <auto Method, class T> OperationName lookUpOperation();
// Set up before main: every member the code names through operationName is listed, whether
// its class registers it or not.
template <auto Method, class T> inline const bool kBoundInCode = noteBoundInCode(&lookUpOperation<Method, T>);

} // namespace detail

// The registered class and operation names of the member function `Method` of `T` (by default
// the class that declares it), as in   eng::operationName<&MyOrderProducts::closeLaptop>()
// A misspelt member does not compile; a member the class does not register gives an empty
// operation, which the log reports here and a test finds through operationsBoundInCode().
template <auto Method, class T = decltype(detail::classOfMember(Method))> OperationName operationName() {
    (void)detail::kBoundInCode<Method, T>;
    return detail::lookUpOperation<Method, T>();
}

template <auto Method, class T> OperationName detail::lookUpOperation() {
    static const OperationName name = nameOfOperation(T::staticClassInfo(), &kMethodIdentity<Method>);
    return name;
}

// Every operation the program's code names by member pointer (operationName), for a test to
// check that each one is registered.
std::vector<OperationName> operationsBoundInCode();

template <class T> struct ClassInfo::Builder {
    ClassInfo info;

    template <auto Method> Builder&& operation(std::string_view name) && {
        info.operations_.push_back(
            {name, [](Component& c) { (static_cast<T&>(c).*Method)(); }, &detail::kMethodIdentity<Method>});
        return std::move(*this);
    }
    template <auto Member> Builder&& field(std::string_view name) && {
        using F = decltype(detail::memberType(Member));
        using Access = detail::FieldAccess<F>;
        ReferenceField made{
            name, [](const Component& c) { return Access::count(static_cast<const T&>(c).*Member); },
            [](const Component& c, size_t i) { return Access::get(static_cast<const T&>(c).*Member, i); },
            [](Component& c, const std::function<SceneObject*(SceneObject*)>& f) {
                Access::remap(static_cast<T&>(c).*Member, f);
            },
            nullptr};
        if constexpr (detail::HoldsCalls<Access, F>) {
            made.forEachCall = [](const Component& c, const CallVisitor& visit) {
                Access::forEachCall(static_cast<const T&>(c).*Member, visit);
            };
        }
        info.fields_.push_back(made);
        return std::move(*this);
    }
    // Inherits the operations and fields of a base class's info.
    Builder&& inherit(const ClassInfo& base) && {
        info.operations_.insert(info.operations_.end(), base.operations().begin(), base.operations().end());
        info.fields_.insert(info.fields_.end(), base.fields().begin(), base.fields().end());
        return std::move(*this);
    }
    operator ClassInfo() && { return std::move(info); } // NOLINT
};

template <class T> ClassInfo::Builder<T> ClassInfo::of(std::string_view name) {
    return Builder<T>{ClassInfo(name)};
}

} // namespace eng

// Declares the class-info accessors inside a component class.
#define ENG_CLASS_INFO                                                                                       \
    static const ::eng::ClassInfo& staticClassInfo();                                                        \
    const ::eng::ClassInfo& classInfo() const override {                                                     \
        return staticClassInfo();                                                                            \
    }
