#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/document_views/document_list_model.h"
#include "document_view_fixtures.h"

using document_view_tests::document;
using document_view_tests::documents;

namespace {

QStringList namesOf(const DocumentListModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names << model.index(row).data(DocumentListModel::NameRole).toString();
    }
    return names;
}

TEST(DocumentListModel, PinnedComeFirstEachGroupInItsOrder) {
    DocumentListModel model;
    model.setKeyPrefix(QStringLiteral("all_list_"));
    // Pinned by id or by path: the caller's set holds both of each pinned record.
    model.setPinnedIds({QStringLiteral("/docs/d1.pdf"), QStringLiteral("/docs/d4.pdf")});
    model.setBookmarkedIds({QStringLiteral("/docs/d4.pdf"), QStringLiteral("/docs/d2.pdf")});
    model.setDocuments(documents(5));

    EXPECT_EQ(namesOf(model), (QStringList{"d1.pdf", "d4.pdf", "d0.pdf", "d2.pdf", "d3.pdf"}));
    const QList<bool> pinned{true, true, false, false, false};
    const QList<bool> bookmarked{false, true, false, true, false};
    for (int row = 0; row < 5; ++row) {
        const QModelIndex index = model.index(row);
        EXPECT_EQ(index.data(DocumentListModel::PinnedRole).toBool(), pinned[row]) << row;
        EXPECT_EQ(index.data(DocumentListModel::BookmarkedRole).toBool(), bookmarked[row]) << row;
    }
    EXPECT_EQ(model.index(0).data(DocumentListModel::KeyRole).toString(),
              QStringLiteral("all_list_/docs/d1.pdf"));
    EXPECT_EQ(model.index(0).data(DocumentListModel::EntityRole).value<DocumentEntity>(),
              document(QStringLiteral("d1.pdf")));
    EXPECT_EQ(model.index(2).data(DocumentListModel::SubtitleRole).toString(),
              QStringLiteral("2.0 KB \u2022 Mar 7, 2025"));

    // Unpinning puts the document back among the others in the order given.
    model.setPinnedIds({QStringLiteral("/docs/d4.pdf")});
    EXPECT_EQ(namesOf(model), (QStringList{"d4.pdf", "d0.pdf", "d1.pdf", "d2.pdf", "d3.pdf"}));
}

TEST(DocumentListModel, PinnedFirstIsStableAndLeavesAnUnpinnedListAsItIs) {
    const QList<DocumentEntity> list = documents(4);
    EXPECT_EQ(DocumentListModel::pinnedFirst(list, {}), list);
    const auto odd = [](const DocumentEntity& d) { return d.name.mid(1, 1).toInt() % 2 == 1; };
    const QList<DocumentEntity> ordered = DocumentListModel::pinnedFirst(list, odd);
    EXPECT_EQ(ordered, (QList<DocumentEntity>{list[1], list[3], list[0], list[2]}));
    EXPECT_EQ(DocumentListModel::pinnedFirst(ordered, odd), ordered);
}

TEST(DocumentListModel, SameRowsUpdateInPlaceOtherListsReset) {
    DocumentListModel model;
    model.setDocuments(documents(3));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // A bookmark added: same documents in the same places.
    model.setBookmarkedIds({QStringLiteral("/docs/d2.pdf")});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(model.index(2).data(DocumentListModel::BookmarkedRole).toBool());

    // A rename in place changes the text shown.
    QList<DocumentEntity> renamed = documents(3);
    renamed[1].name = QStringLiteral("renamed.pdf");
    renamed[1].size = 0;
    model.setDocuments(renamed);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model.index(1).data(DocumentListModel::NameRole).toString(), "renamed.pdf");
    EXPECT_TRUE(model.index(1)
                    .data(DocumentListModel::SubtitleRole)
                    .toString()
                    .startsWith(QStringLiteral("0 B \u2022")));

    model.setDocuments(documents(2));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

}  // namespace
