#pragma once
// Refuses a second running copy of the program: a lock file in the runtime folder
// (in KELVANE_HOME when that is set, so tests and portable copies stay apart).

#include <QString>
#include <memory>

class QLockFile;

namespace kelvane::app {

class SingleInstance {
public:
    // folder: where the lock lives; empty gives the default (KELVANE_HOME or the runtime folder).
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();
    // True when this is the only instance; the lock is held until destruction.
    bool acquire();
    QString lockPath() const { return path_; }

    static QString defaultFolder();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// The message of a refused second start: the title + " はすでに起動しています。".
QString alreadyRunningMessage();

}  // namespace kelvane::app
