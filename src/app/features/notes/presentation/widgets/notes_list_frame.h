#pragma once

#include <QWidget>

#include "core/theme/material_icon.h"

class AppBar;
class NotesCardList;
class NotesEmptyView;
class QStackedWidget;

// The frame of the two notes list screens: an app bar with a back button, and below it a
// progress indicator, the empty state or the list of cards. With no card focused, Down focuses
// the first card and Up the last.
class NotesListFrame : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, empty, cards };

    NotesListFrame(MaterialIcon emptyIcon, QWidget* parent = nullptr);

    AppBar* bar() const { return m_bar; }
    NotesEmptyView* emptyView() const { return m_empty; }
    NotesCardList* list() const { return m_list; }
    void setShown(Shown shown);
    Shown shown() const { return m_shown; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppBar* m_bar;
    QStackedWidget* m_stack;
    QWidget* m_loading;
    NotesEmptyView* m_empty;
    NotesCardList* m_list;
    Shown m_shown = Shown::loading;
};
