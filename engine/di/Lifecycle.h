// Interfaces a service implements to take part in its scope's life: initialised after the
// scope is built, ticked every frame / fixed step / late in the frame, disposed at scope end.
// Scene components that need services implement IInjectable and are given their scope.
#pragma once

namespace Engine {

class Scope;

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class IInjectable {
public:
    virtual ~IInjectable() = default;
    // Called once, after the scope that encloses the component is built and before any
    // service of it is initialised.
    virtual void Inject(Scope& scope) = 0;
};

// A composition root: binds the services of one scope.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Scope& scope) = 0;
    // After the scope and its sub-scopes are initialised.
    virtual void OnScopeInitialized(Scope& /*scope*/) {}
};

} // namespace Engine
