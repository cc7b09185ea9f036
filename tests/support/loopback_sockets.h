#pragma once

namespace test_support {

// A TCP port on 127.0.0.1 that accepts connections (the kernel completes them) but never reads or
// answers: the server that hangs, for time-out tests.
class SilentTcpListener {
public:
    SilentTcpListener();
    ~SilentTcpListener();
    SilentTcpListener(const SilentTcpListener&) = delete;
    SilentTcpListener& operator=(const SilentTcpListener&) = delete;
    int Port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

// A port on 127.0.0.1 that nothing listens on (connecting is refused). It was free a moment ago;
// another process could take it, which on a test machine does not happen in practice.
int ClosedLoopbackPort();

}  // namespace test_support
