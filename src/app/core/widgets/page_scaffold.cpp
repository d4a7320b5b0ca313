#include "core/widgets/page_scaffold.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/widgets/app_bar.h"

PageScaffold::PageScaffold(QWidget* parent) : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_bar = new AppBar(this);
    m_bar->setBackVisible(true);
    connect(m_bar, &AppBar::backRequested, this, &PageScaffold::backRequested);
    m_layout->addWidget(m_bar);

    m_scroll = createScrollArea(this);
    m_column = new QWidget(m_scroll);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(m_column);
    m_body = m_scroll;
    m_layout->addWidget(m_body, 1);
}

PageScaffold* PageScaffold::fill(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scaffold = new PageScaffold(page);
    connect(scaffold, &PageScaffold::backRequested, page, [] { Router::of().back(); });
    layout->addWidget(scaffold);
    return scaffold;
}

QScrollArea* PageScaffold::createScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

void PageScaffold::setBody(QWidget* body) {
    m_layout->replaceWidget(m_body, body);
    delete m_body;
    m_body = body;
    m_scroll = nullptr;
    m_column = nullptr;
    m_columnLayout = nullptr;
}

void PageScaffold::addFooter(QWidget* footer) { m_layout->addWidget(footer); }
