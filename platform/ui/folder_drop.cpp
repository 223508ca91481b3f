/*
 * Turns a drop of file-system items into a folder and delivers it to a control. DroppedFolder
 * takes the first local file path and maps it to a folder. FolderDrop filters the target's drag
 * and drop events, accepting only drags that carry a local path, and emits folderDropped for each
 * drop that yields a folder. FolderBox is a locked line edit that keeps the folder's bytes and
 * shows them decoded by QFile::decodeName.
 */
#include "platform/ui/folder_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/ui/controls.h"
#include "platform/win/file_system.h"

namespace ui {
namespace {

std::optional<std::string> FirstLocalPath(const QMimeData& data) {
    if (!data.hasUrls()) return std::nullopt;
    for (const QUrl& url : data.urls()) {
        // Non-local addresses are skipped, so a later local item in the same drop can still count.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile().toStdString();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DroppedFolder(const QMimeData& data) {
    const auto path = FirstLocalPath(data);
    if (!path) return std::nullopt;
    // A path that is not an existing folder is taken as an item inside one, and its parent is
    // used.
    std::string folder = win::FolderExists(*path) ? *path : win::GetParentFolderName(*path);
    // The size check keeps the root "/". Example: "/home/a/" becomes "/home/a".
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) return std::nullopt;
    return folder;
}

FolderDrop::FolderDrop(QWidget* target) : QObject(target) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FolderDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Checked on every move as well as on enter, so the drop cursor always matches whether
            // a local path is carried.
            if (FirstLocalPath(*drag->mimeData())) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            // The event is consumed either way, so the target's own drop handling, such as a line
            // edit taking dropped text, never sees it.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (const auto folder = DroppedFolder(*drop->mimeData())) {
                drop->acceptProposedAction();
                emit folderDropped(QString::fromStdString(*folder));
            } else {
                drop->ignore();
            }
            return true;
        }
        default: return QObject::eventFilter(watched, event);
    }
}

FolderBox::FolderBox(QWidget* parent) : QLineEdit(parent) { SetLocked(this, true); }

void FolderBox::setFolder(std::string folder) {
    folder_ = std::move(folder);
    ShowText(this, QFile::decodeName(QByteArray::fromStdString(folder_)));
}

}  // namespace ui
