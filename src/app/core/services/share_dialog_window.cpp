#include "core/services/share_dialog_window.h"

#include <QClipboard>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/services/mailto_link.h"
#include "core/utils/file_path_codec.h"

ShareDialogWindow::ShareDialogWindow(const ShareRequest& request, const ShareDialogTexts& texts,
                                     ShareDialog::UrlOpener openUrl, QWidget* parent)
    : QDialog(parent), m_request(request), m_openUrl(std::move(openUrl)) {
    setObjectName(QString::fromLatin1(kObjectName));
    const QString title = !request.title.isEmpty() ? request.title : texts.windowTitle;
    setWindowTitle(title);
    // A window of its own: the page colour does not come from a parent.
    setProperty("role", QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground);
    const int parentWidth = parent ? parent->window()->width() - 2 * kParentMargin : kMaxWidth;
    setMaximumWidth(qMax(280, qMin(kMaxWidth, parentWidth)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("shareTitle"));
    heading->setProperty("role", QStringLiteral("title"));
    heading->setWordWrap(true);
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);

    if (!request.subject.isEmpty() && request.subject != title) {
        auto* subject = new QLabel(request.subject, this);
        subject->setObjectName(QStringLiteral("shareSubject"));
        subject->setWordWrap(true);
        QFont bold = subject->font();
        bold.setBold(true);
        subject->setFont(bold);
        layout->addWidget(subject);
    }
    if (!request.text.isEmpty()) {
        auto* text = new QPlainTextEdit(request.text, this);
        text->setObjectName(QStringLiteral("shareText"));
        text->setReadOnly(true);
        text->setMinimumSize(280, 140);
        layout->addWidget(text);
    }
    if (!request.filePath.isEmpty()) {
        auto* file = new QLabel(
            FilePathCodec::displayText(QFileInfo(request.filePath).fileName()), this);
        file->setObjectName(QStringLiteral("shareFile"));
        file->setToolTip(FilePathCodec::displayText(request.filePath));
        layout->addWidget(file);
    }

    // Two columns of actions: in one row they are wider than the application's window.
    m_actions = new QGridLayout();
    m_actions->setSpacing(8);
    layout->addLayout(m_actions);
    if (!request.text.isEmpty()) {
        connect(addAction(texts.copyText, QStringLiteral("shareCopyText")), &QPushButton::clicked,
                this, [this] { copyToClipboard(m_request.text); });
    }
    if (!request.filePath.isEmpty()) {
        connect(addAction(texts.copyFilePath, QStringLiteral("shareCopyFilePath")),
                &QPushButton::clicked, this, [this] { copyToClipboard(m_request.filePath); });
    }
    connect(addAction(texts.sendByEmail, QStringLiteral("shareSendByEmail")), &QPushButton::clicked,
            this, [this] { openAndClose(MailtoLink::build(m_request.subject, m_request.text)); });
    if (!request.filePath.isEmpty()) {
        connect(addAction(texts.showInFolder, QStringLiteral("shareShowInFolder")),
                &QPushButton::clicked, this, [this] {
                    openAndClose(QUrl::fromLocalFile(QFileInfo(m_request.filePath).absolutePath()));
                });
    }
    auto* closeRow = new QHBoxLayout();
    closeRow->addStretch();
    auto* close = new QPushButton(texts.close, this);
    close->setObjectName(QStringLiteral("shareClose"));
    close->setAutoDefault(false);
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void ShareDialogWindow::placeNear(const QRect& anchor) {
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    QRect frame(QPoint(anchor.center().x() - width() / 2, anchor.bottom() + 1), size());
    if (screen != nullptr) {
        const QRect available = screen->availableGeometry();
        if (frame.bottom() > available.bottom()) {
            frame.moveBottom(anchor.top() - 1);
        }
        frame.moveLeft(qBound(available.left(), frame.left(),
                              qMax(available.left(), available.right() - frame.width() + 1)));
        frame.moveTop(qBound(available.top(), frame.top(),
                             qMax(available.top(), available.bottom() - frame.height() + 1)));
    }
    if (parentWidget() != nullptr) {
        // Kept over the application's window, which it is never wider than.
        const QRect host = parentWidget()->window()->frameGeometry();
        frame.moveLeft(
            qBound(host.left(), frame.left(), qMax(host.left(), host.right() - frame.width() + 1)));
    }
    move(frame.topLeft());
}

QPushButton* ShareDialogWindow::addAction(const QString& label, const QString& objectName) {
    auto* button = new QPushButton(label, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    const int index = m_actions->count();
    m_actions->addWidget(button, index / 2, index % 2);
    return button;
}

void ShareDialogWindow::copyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    accept();
}

void ShareDialogWindow::openAndClose(const QUrl& url) {
    if (!m_openUrl(url)) {
        qDebug().noquote() << QStringLiteral("Could not open ") + url.toString();
    }
    accept();
}
