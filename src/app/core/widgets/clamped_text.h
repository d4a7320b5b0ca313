#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Plain text wrapped to the widget's width and cut after `maxLines` lines with an ellipsis.
// Its height follows its width. The colour defaults to the theme's text colour.
class ClampedText : public QWidget {
    Q_OBJECT
public:
    explicit ClampedText(const QString& text, int maxLines, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    // An invalid colour follows the theme.
    void setColor(const QColor& color);
    // The lines as shown in a text area `width` wide, the last one elided when the text is cut.
    QStringList visibleLines(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    int m_maxLines;
    QColor m_color;
};
