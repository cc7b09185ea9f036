#pragma once

// Application signals: small immutable records set by their constructor.
namespace Services::AppState::Signals {

class AppStateChangeSignal {
public:
    explicit AppStateChangeSignal(bool hasFocus) : _hasFocus(hasFocus) {}
    bool HasFocus() const { return _hasFocus; }

private:
    bool _hasFocus;
};

class AppQuitSignal {};

class AppNetworkStatusChangeSignal {
public:
    explicit AppNetworkStatusChangeSignal(bool isConnected) : _isConnected(isConnected) {}
    bool IsConnected() const { return _isConnected; }

private:
    bool _isConnected;
};

}  // namespace Services::AppState::Signals
