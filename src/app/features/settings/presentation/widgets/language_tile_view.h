#pragma once

#include <QWidget>

// One language choice: a card with the language's name and a check mark when it is the pending
// choice (bold, primary border, raised), or an empty circle otherwise.
class LanguageTileView : public QWidget {
    Q_OBJECT
public:
    LanguageTileView(const QString& code, QWidget* parent = nullptr);

    QString code() const { return m_code; }
    void setLabel(const QString& label);
    QString label() const { return m_label; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(const QString& code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_code;
    QString m_label;
    bool m_selected = false;
};
