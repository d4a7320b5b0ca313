#include "core/services/share_dialog_window.h"

#include <QClipboard>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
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
    setWindowTitle(!request.title.isEmpty() ? request.title : texts.windowTitle);
    auto* layout = new QVBoxLayout(this);

    if (!request.subject.isEmpty()) {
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
        text->setMinimumSize(360, 140);
        layout->addWidget(text);
    }
    if (!request.filePath.isEmpty()) {
        auto* file = new QLabel(
            FilePathCodec::displayText(QFileInfo(request.filePath).fileName()), this);
        file->setObjectName(QStringLiteral("shareFile"));
        file->setToolTip(FilePathCodec::displayText(request.filePath));
        layout->addWidget(file);
    }

    m_actions = new QHBoxLayout();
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
    m_actions->addStretch();
    connect(addAction(texts.close, QStringLiteral("shareClose")), &QPushButton::clicked, this,
            &QDialog::reject);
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
    move(frame.topLeft());
}

QPushButton* ShareDialogWindow::addAction(const QString& label, const QString& objectName) {
    auto* button = new QPushButton(label, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    m_actions->addWidget(button);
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
