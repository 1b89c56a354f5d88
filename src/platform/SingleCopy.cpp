#include "platform/SingleCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// What a later copy says, and what the holder answers once it has acted on it.
constexpr char kFrontRequest[] = "front\n";
constexpr char kDone[] = "done\n";
// Longer requests are not ours; the connection is dropped.
constexpr int kLongestRequest = 64;
// How long a later copy waits for the holder's answer once the request is sent.
constexpr int kAnswerWaitMs = 2000;
constexpr int kRetryPauseMs = 50;

QString runtimeFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// The user is part of the name, so that copies of different users never meet, even in a
// shared fallback folder.
QString baseNameFor(const QString& resource) {
    const QByteArray key = QByteArray::number(getuid()) + ':' + resource.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("corvanti-") + QString::fromLatin1(hash.left(32));
}

// Closes a file descriptor at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.size() >= static_cast<int>(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return true;
}

bool sendAll(int fd, const char* text) {
    const auto length = static_cast<ssize_t>(std::strlen(text));
    // MSG_NOSIGNAL: a peer that has gone must not end this program with SIGPIPE.
    return ::send(fd, text, static_cast<size_t>(length), MSG_NOSIGNAL) == length;
}

bool fromSameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == getuid();
}

} // namespace

SingleCopy::SingleCopy(const QString& resource, QObject* parent) : QObject(parent) {
    const QDir dir(runtimeFolder());
    const QString base = baseNameFor(resource);
    lockPath_ = dir.filePath(base + QStringLiteral(".lock"));
    socketPath_ = dir.filePath(base + QStringLiteral(".socket"));
}

SingleCopy::~SingleCopy() {
    // The notifiers go before the sockets they watch.
    qDeleteAll(findChildren<QSocketNotifier*>());
    for (const auto& request : requests_)
        ::close(request.first);
    if (serverFd_ >= 0) {
        // The socket goes before the lock, so it is never a later holder's that is removed.
        ::unlink(QFile::encodeName(socketPath_).constData());
        ::close(serverFd_);
    }
    // Closing the file releases the lock. The file stays: removing it would let a copy
    // lock the removed file while another locks a new one.
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

SingleCopy::Claim SingleCopy::claim(std::function<void()> onFrontRequest, int waitMs) {
    onFrontRequest_ = std::move(onFrontRequest);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (tryLock()) {
        case Lock::Taken:
            listen();
            return Claim::First;
        case Lock::Failed:
            qWarning("Cannot lock %s: %s; not guarding against a second copy",
                     qPrintable(lockPath_), std::strerror(errno));
            return Claim::Unguarded;
        case Lock::HeldElsewhere:
            // The holder may still be starting (not yet listening) or just ending (its
            // lock about to go): try both again until the time is up.
            if (askHolderToComeForward(kAnswerWaitMs))
                return Claim::HandedOver;
            break;
        }
        if (waited.elapsed() >= waitMs)
            return Claim::HeldUnreachable;
        QThread::msleep(kRetryPauseMs);
    }
}

SingleCopy::Lock SingleCopy::tryLock() {
    if (lockFd_ < 0) {
        // Close-on-exec: a program started from here must not inherit, and keep, the lock.
        lockFd_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                         S_IRUSR | S_IWUSR);
        if (lockFd_ < 0)
            return Lock::Failed;
    }
    int result = 0;
    do {
        result = ::flock(lockFd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return Lock::Taken;
    return errno == EWOULDBLOCK ? Lock::HeldElsewhere : Lock::Failed;
}

void SingleCopy::listen() {
    sockaddr_un address{};
    if (!socketAddress(socketPath_, address)) {
        qWarning("The socket path %s is too long; a second copy cannot call this one forward",
                 qPrintable(socketPath_));
        return;
    }
    // A socket file left by a copy that was killed: the lock proves nobody owns it.
    ::unlink(address.sun_path);
    serverFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (serverFd_ < 0 ||
        ::bind(serverFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(serverFd_, 8) != 0) {
        qWarning("Cannot listen on %s: %s; a second copy cannot call this one forward",
                 qPrintable(socketPath_), std::strerror(errno));
        if (serverFd_ >= 0)
            ::close(serverFd_);
        serverFd_ = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(serverFd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleCopy::acceptRequests);
}

void SingleCopy::acceptRequests() {
    for (;;) {
        const int connection = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        if (!fromSameUser(connection)) {
            ::close(connection);
            continue;
        }
        requests_[connection] = {};
        auto* notifier = new QSocketNotifier(connection, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this,
                [this, connection, notifier] { answer(connection, notifier); });
    }
}

void SingleCopy::answer(int connection, QSocketNotifier* notifier) {
    QByteArray& received = requests_[connection];
    char buffer[kLongestRequest];
    const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count > 0)
        received.append(buffer, static_cast<int>(count));
    const bool complete = received.contains('\n');
    if (!complete && count > 0 && received.size() <= kLongestRequest)
        return;
    if (received == kFrontRequest && onFrontRequest_) {
        onFrontRequest_();
        sendAll(connection, kDone);
    }
    requests_.erase(connection);
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(connection);
}

bool SingleCopy::askHolderToComeForward(int waitMs) const {
    sockaddr_un address{};
    if (!socketAddress(socketPath_, address))
        return false;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int fd = socket.get();
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        !sendAll(fd, kFrontRequest))
        return false;
    // The request is on its way; the answer only says the holder has acted on it, so the
    // caller's own message comes after the holder's window is in front.
    pollfd reply{fd, POLLIN, 0};
    if (::poll(&reply, 1, waitMs) > 0) {
        char answer[sizeof(kDone)] = {};
        [[maybe_unused]] const ssize_t ignored = ::recv(fd, answer, sizeof(answer) - 1, 0);
    }
    return true;
}

} // namespace platform
