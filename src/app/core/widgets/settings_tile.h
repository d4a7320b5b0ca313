#pragma once

#include <QPointer>
#include <QWidget>

#include "core/theme/material_icon.h"

class QHBoxLayout;
class QLabel;
class IconView;

// A row of a settings list: a leading icon in the primary colour on a tinted square, a title, an
// optional subtitle, and a trailing widget or a chevron. Clicking the row, or Enter or Space
// while it has focus, emits clicked(); a trailing control keeps its own clicks.
class SettingsTile : public QWidget {
    Q_OBJECT
public:
    explicit SettingsTile(MaterialIcon icon, QWidget* parent = nullptr);
    SettingsTile(MaterialIcon icon, const QString& title, const QString& subtitle = QString(),
                 QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // An empty subtitle hides the second line.
    void setSubtitle(const QString& subtitle);
    QString subtitle() const;
    void setMaterialIcon(MaterialIcon icon);
    MaterialIcon materialIcon() const;
    // Shows `widget` at the end of the row instead of the chevron (the tile takes ownership and
    // deletes the previous one); nullptr brings the chevron back.
    void setTrailingWidget(QWidget* widget);
    QWidget* trailingWidget() const { return m_trailing; }
    void setChevronVisible(bool visible);
    // Title and icon in the error colour, for destructive entries.
    void setDanger(bool danger);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle();
    void updateChevron();

    IconView* m_icon;
    QLabel* m_title;
    QLabel* m_subtitle;
    IconView* m_chevron;
    QPointer<QWidget> m_trailing;
    QHBoxLayout* m_layout;
    bool m_chevronWanted = true;
    bool m_pressed = false;
    bool m_danger = false;
};
