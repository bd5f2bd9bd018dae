// The watch on a content tree. The desktop reports a change to a watched folder (an entry
// made, removed or renamed) or file (written); an editor that saves by writing a new file and
// renaming it over the old one leaves the watch on the old file, so after every change the
// tree is walked again and whatever is new is watched. The message waits until the tree has
// been quiet for a while, so that a burst of writes gives one.
#include "platform/authoring_api.h"
#include "platform_qt/qt_backend.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace platform {
namespace {

// Far beyond any level's files, and below what the desktop lets one process watch.
constexpr int kMostWatchedPaths = 8192;

struct FolderWatch {
    QPointer<QFileSystemWatcher> watcher;
    QPointer<QTimer> quiet;
    QString root;
    HWND window = nullptr;
    UINT message = 0;
};

FolderWatch& TheWatch() {
    static FolderWatch watch;
    return watch;
}

QStringList TreePaths(const QString& root) {
    QStringList paths{root};
    QDirIterator walk(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (walk.hasNext() && paths.size() < kMostWatchedPaths)
        paths.push_back(walk.next());
    return paths;
}

void WatchNewPaths(FolderWatch& watch) {
    const QStringList watched = watch.watcher->files() + watch.watcher->directories();
    const QSet<QString> known(watched.begin(), watched.end());
    QStringList fresh;
    for (const QString& path : TreePaths(watch.root))
        if (!known.contains(path))
            fresh.push_back(path);
    if (!fresh.isEmpty())
        watch.watcher->addPaths(fresh);
}

void Changed() {
    FolderWatch& watch = TheWatch();
    if (watch.watcher == nullptr)
        return;
    WatchNewPaths(watch);
    watch.quiet->start();
}

void Quiet() {
    const FolderWatch& watch = TheWatch();
    if (LiveWindow(watch.window) != nullptr)
        PostMessageA(watch.window, watch.message, 0, 0);
}

void StopWatch() {
    FolderWatch& watch = TheWatch();
    delete watch.watcher.data();
    delete watch.quiet.data();
    watch = FolderWatch{};
}

} // namespace

void ResetFolderWatch() {
    StopWatch();
}

} // namespace platform

bool WatchFolderTree(HWND window, const std::string& directory, UINT message,
                     int quietMilliseconds) {
    platform::StopWatch();
    if (directory.empty() || !platform::PlatformStarted() ||
        platform::LiveWindow(window) == nullptr)
        return false;
    const QString root = QString::fromStdString(directory);
    if (!QFileInfo(root).isDir())
        return false;
    platform::FolderWatch& watch = platform::TheWatch();
    watch.root = root;
    watch.window = window;
    watch.message = message;
    watch.watcher = new QFileSystemWatcher(QCoreApplication::instance());
    watch.quiet = new QTimer(QCoreApplication::instance());
    watch.quiet->setSingleShot(true);
    watch.quiet->setInterval(std::max(quietMilliseconds, 0));
    QObject::connect(watch.watcher, &QFileSystemWatcher::directoryChanged, watch.watcher,
                     [](const QString&) { platform::Changed(); });
    QObject::connect(watch.watcher, &QFileSystemWatcher::fileChanged, watch.watcher,
                     [](const QString&) { platform::Changed(); });
    QObject::connect(watch.quiet, &QTimer::timeout, watch.quiet, [] { platform::Quiet(); });
    platform::WatchNewPaths(watch);
    return true;
}

bool IsWatchingFolderTree() {
    return platform::TheWatch().watcher != nullptr;
}
