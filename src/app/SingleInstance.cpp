#include "SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include "host/Host.h"

namespace kelvane::app {

QString SingleInstance::defaultFolder() {
    const QByteArray home = qgetenv("KELVANE_HOME");
    if (!home.isEmpty()) return QString::fromLocal8Bit(home);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder;
}

SingleInstance::SingleInstance(const QString& folder) {
    const QString dir = folder.isEmpty() ? defaultFolder() : folder;
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(QStringLiteral("Orvessa.lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // A running copy keeps its lock however long it runs; a lock whose process is gone is
    // taken over (QLockFile checks the process).
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    if (lock_->isLocked()) return true;
    return lock_->tryLock(0);
}

QString alreadyRunningMessage() {
    return QString::fromStdU32String(AppTitle) + QStringLiteral(" はすでに起動しています。");
}

}  // namespace kelvane::app
