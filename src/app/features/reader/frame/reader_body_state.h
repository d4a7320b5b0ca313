#pragma once

#include <QStackedWidget>

class IconView;
class QLabel;
class QPushButton;

// The body of a reader screen: the reader's own content, or one of the states every reader
// shares. Loading: a centred progress indicator over a line of text ("Loading pages...", a
// download's progress). Failure: a red error icon, a bold title, the message and one button,
// Retry or Go Back. Unsupported format: an orange warning icon, a title, the message and Go Back.
class ReaderBodyState : public QStackedWidget {
    Q_OBJECT
public:
    enum class Shown { loading, failure, unsupported, content };
    enum class FailureAction { goBack, retry };

    explicit ReaderBodyState(QWidget* parent = nullptr);

    // The reader's content (the body takes ownership; a previous content is deleted).
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

    void showLoading(const QString& text);
    void showFailure(const QString& title, const QString& message, FailureAction action);
    void showUnsupported(const QString& title, const QString& message);
    void showContent();
    Shown shown() const { return m_shown; }

    // A download's progress in whole percent (cut, not rounded); 0 while the total is unknown.
    static int downloadPercent(qint64 received, qint64 total);

    // The shown texts ("" for a block that is not shown).
    QString loadingText() const;
    QString failureTitle() const;
    QString failureMessage() const;
    QPushButton* failureButton() const { return m_failureButton; }
    // Button texts and icons again (language or theme change).
    void render();

Q_SIGNALS:
    void shownChanged(Shown shown);
    void goBackRequested();
    void retryRequested();

private:
    QWidget* buildLoading();
    QWidget* buildFailure();
    QWidget* buildUnsupported();

    Shown m_shown = Shown::loading;
    FailureAction m_failureAction = FailureAction::goBack;
    QWidget* m_loading = nullptr;
    QLabel* m_loadingText = nullptr;
    QWidget* m_failure = nullptr;
    QLabel* m_failureTitle = nullptr;
    QLabel* m_failureMessage = nullptr;
    QPushButton* m_failureButton = nullptr;
    QWidget* m_unsupported = nullptr;
    IconView* m_warningIcon = nullptr;
    QLabel* m_unsupportedTitle = nullptr;
    QLabel* m_unsupportedMessage = nullptr;
    QPushButton* m_unsupportedBack = nullptr;
    QWidget* m_content = nullptr;
};
