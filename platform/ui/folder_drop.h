#pragma once
#include <QLineEdit>
#include <QObject>
#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace ui {

// The folder that a drop of file-system items names: the first local item counts; a folder gives
// itself, a file the folder that holds it. One trailing "/" goes, the root "/" stays. Empty when
// the drop holds no local file list (dropped text, web addresses).
std::optional<std::string> DroppedFolder(const QMimeData& data);

// Makes a control a drop target for folders: it accepts drags that carry local files and reports
// the folder of each drop. Other drags are refused, so a text box never takes dropped text.
class FolderDrop : public QObject {
    Q_OBJECT
public:
    explicit FolderDrop(QWidget* target);

signals:
    void folderDropped(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The locked box of a chosen folder. It keeps the folder as the bytes it was given and shows it as
// text: a folder named by the environment (the program folder, the desktop) need not be UTF-8,
// which a text cannot hold, and comes back unchanged.
class FolderBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FolderBox(QWidget* parent);

    void setFolder(std::string folder);
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace ui
