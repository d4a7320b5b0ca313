#include "features/notes/presentation/widgets/notes_list_frame.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/page_scaffold.h"
#include "features/notes/presentation/widgets/notes_card_list.h"
#include "features/notes/presentation/widgets/notes_empty_view.h"

NotesListFrame::NotesListFrame(MaterialIcon emptyIcon, QWidget* parent) : QWidget(parent) {
    // Holds the focus while no card has it, so Up and Down reach the list.
    setFocusPolicy(Qt::ClickFocus);
    auto* scaffold = PageScaffold::fill(this);
    m_bar = scaffold->bar();

    // Loading, the empty view or the scrolling cards.
    m_stack = new QStackedWidget(scaffold);
    m_loading = new QWidget(m_stack);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new BusyIndicator(m_loading), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loading);
    m_empty = new NotesEmptyView(emptyIcon, m_stack);
    m_empty->setObjectName(QStringLiteral("notesEmptyView"));
    m_stack->addWidget(m_empty);
    m_list = new NotesCardList(m_stack);
    m_list->setObjectName(QStringLiteral("notesCardList"));
    m_stack->addWidget(m_list);
    scaffold->setBody(m_stack);
}

void NotesListFrame::setShown(Shown shown) {
    m_shown = shown;
    switch (shown) {
        case Shown::loading:
            m_stack->setCurrentWidget(m_loading);
            break;
        case Shown::empty:
            m_stack->setCurrentWidget(m_empty);
            break;
        case Shown::cards:
            m_stack->setCurrentWidget(m_list);
            break;
    }
}

void NotesListFrame::keyPressEvent(QKeyEvent* event) {
    if (m_shown == Shown::cards && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
        m_list->focusCard(event->key() == Qt::Key_Down ? 0 : int(m_list->cards().size()) - 1)) {
        return;
    }
    QWidget::keyPressEvent(event);
}
