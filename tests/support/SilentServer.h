#pragma once
// A loopback port that accepts connections in the kernel and never answers them: a server or
// proxy that swallows requests. For tests and benchmarks of requests left hanging.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace catcast::testsupport {

struct SilentServer {
    int fd = -1, port = 0;
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
};

}  // namespace catcast::testsupport
