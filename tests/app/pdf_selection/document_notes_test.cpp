#include <gtest/gtest.h>

#include "features/reader/notes_capture/document_notes.h"

namespace {

NoteEntity note(const QString& id, const QString& documentId, const QString& path,
                const QString& name) {
    NoteEntity n;
    n.id = id;
    n.documentId = documentId;
    n.documentPath = path;
    n.documentName = name;
    return n;
}

QStringList ids(const QList<NoteEntity>& notes) {
    QStringList list;
    for (const NoteEntity& n : notes)
        list << n.id;
    return list;
}

}  // namespace

TEST(DocumentNotes, KeepsNotesOfTheDocumentByIdPathOrName) {
    DocumentEntity document;
    document.id = "/docs/report.pdf";
    document.path = "/docs/report.pdf";
    document.name = "report.pdf";
    const QList<NoteEntity> all = {
        note("by id", "/docs/report.pdf", "/elsewhere/a.pdf", "a.pdf"),
        note("other", "/docs/other.pdf", "/docs/other.pdf", "other.pdf"),
        note("by path", "moved-id", "/docs/report.pdf", "renamed.pdf"),
        note("by name", "old-id", "/old/report.pdf", "report.pdf"),
        note("no name", "x", "/x.pdf", ""),
    };
    EXPECT_EQ(ids(DocumentNotes::select(all, document, std::nullopt)),
              QStringList({"by id", "by path", "by name"}));

    // An empty name matches nothing, even a document without a name.
    DocumentEntity unnamed;
    unnamed.id = "y";
    unnamed.path = "/y.pdf";
    EXPECT_TRUE(DocumentNotes::select(all, unnamed, std::nullopt).isEmpty());
}

TEST(DocumentNotes, PutsAnActiveNoteFromElsewhereInFront) {
    DocumentEntity document;
    document.id = document.path = "/docs/report.pdf";
    document.name = "report.pdf";
    const QList<NoteEntity> all = {note("a", document.id, "", ""), note("b", document.id, "", "")};
    const NoteEntity elsewhere = note("z", "other", "/other.pdf", "other.pdf");
    EXPECT_EQ(ids(DocumentNotes::select(all, document, elsewhere)), QStringList({"z", "a", "b"}));
    // Already listed: it keeps its place.
    EXPECT_EQ(ids(DocumentNotes::select(all, document, all[1])), QStringList({"a", "b"}));
}
