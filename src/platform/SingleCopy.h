#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QSocketNotifier;

namespace platform {

// One running copy of the program per resource (for Corvanti: per question bank).
//
// The first copy takes an exclusive lock on a small file in the user's runtime folder,
// named from a hash of the resource, and keeps it while it runs. The kernel drops the lock
// when the process ends in any way, SIGKILL included, so a lock is never stale, and taking
// it is atomic, so of several copies started at the same moment exactly one gets it. The
// holder also listens on a Unix socket named from the same hash; a later copy that finds
// the lock taken connects there and asks the holder to bring its window to the front.
// (Plain sockets watched by QSocketNotifier: Qt's network module would cost more start-up
// time and memory than this one line of talk is worth.)
class SingleCopy final : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        // This copy holds the lock and listens for later copies: it runs.
        First,
        // Another copy holds the lock and took the request to come to the front.
        HandedOver,
        // Another copy holds the lock but could not be reached in time.
        HeldUnreachable,
        // The lock could not be taken for a reason other than another copy (no runtime
        // folder, no lock file): this copy runs unguarded rather than not at all.
        Unguarded,
    };

    // `resource` identifies what is guarded, e.g. a canonical file path. The lock file and
    // the socket go into the user's runtime folder.
    explicit SingleCopy(const QString& resource, QObject* parent = nullptr);
    ~SingleCopy() override;
    SingleCopy(const SingleCopy&) = delete;
    SingleCopy& operator=(const SingleCopy&) = delete;

    // Takes the lock, or, when another copy holds it, hands the start over to that copy.
    // Waits at most `waitMs` for a holder that is still starting (or just ending). When
    // the result is First, `onFrontRequest` runs on this thread for every later copy that
    // asks; the lock is held until this object is destroyed.
    Claim claim(std::function<void()> onFrontRequest, int waitMs = 3000);

private:
    enum class Lock { Taken, HeldElsewhere, Failed };

    Lock tryLock();
    void listen();
    void acceptRequests();
    void answer(int connection, QSocketNotifier* notifier);
    // Connects to the holder and sends the request; true once it was sent.
    bool askHolderToComeForward(int waitMs) const;

    QString lockPath_;
    QString socketPath_;
    int lockFd_ = -1;
    int serverFd_ = -1;
    std::function<void()> onFrontRequest_;
    // What each open connection has sent so far.
    std::map<int, QByteArray> requests_;
};

} // namespace platform
