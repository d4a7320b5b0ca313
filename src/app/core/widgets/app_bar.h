#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/theme/material_icon.h"

class QLabel;
class QToolButton;
class IconButton;

// The flat title bar of a page: 56 px high in the page colour, a centred title (20 px bold) or
// any title widget, an optional back button on the left and compact icon actions on the right.
class AppBar : public QWidget {
    Q_OBJECT
public:
    explicit AppBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    QLabel* titleLabel() const { return m_titleLabel; }
    // Shows `widget` in place of the title text (the bar takes ownership; the previous title
    // widget is deleted). A widget with an expanding horizontal policy gets all the free width.
    // nullptr brings the title text back.
    void setTitleWidget(QWidget* widget);
    QWidget* titleWidget() const { return m_titleWidget; }
    // With fill, the title widget takes all the width between the back button and the actions
    // instead of staying centred (a search field must not lose the room the other side has).
    void setTitleWidgetFill(bool fill);

    void setBackVisible(bool visible);
    bool isBackVisible() const;
    void setBackToolTip(const QString& toolTip);
    QToolButton* backButton() const;

    // A widget of its own at the right end, after the icon actions (the bar takes ownership; the
    // previous one is deleted). It is laid out at its size hint and follows its changes.
    void setTrailingWidget(QWidget* widget);
    QWidget* trailingWidget() const { return m_trailing; }

    // Adds an icon action after the existing ones; the bar owns the button.
    QToolButton* addAction(MaterialIcon icon, const QString& toolTip);
    void clearActions();
    QList<QToolButton*> actions() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutChildren();

    QString m_title;
    QLabel* m_titleLabel;
    QPointer<QWidget> m_titleWidget;
    QPointer<QWidget> m_trailing;
    IconButton* m_back;
    bool m_titleFill = false;
    QList<IconButton*> m_actions;
};
