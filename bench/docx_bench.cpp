// The Word engine on a generated 100-page document (headings, text, lists, tables, pictures):
// time to the first page drawn (laid out as far as page 1, as the reader shows it), the whole read and layout beside `pandoc -f docx -t plain` on
// the same file in the same run, and the process's peak memory after every page was drawn.
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <zip.h>

#include <cstdio>
#include <vector>

#include "docx/docx_layout.h"
#include "docx/docx_reader.h"

namespace {

const QByteArray kNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

QByteArray para(const QByteArray& text, const QByteArray& props = {}) {
    return "<w:p><w:pPr>" + props + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

QByteArray body() {
    const QByteArray sentence = "The quarterly figures show steady growth across every region, with costs held "
                                "and new customers in each market. ";
    QByteArray xml;
    for (int chapter = 1; chapter <= 34; ++chapter) {
        xml += para("Chapter " + QByteArray::number(chapter), "<w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/>");
        for (int p = 0; p < 6; ++p) xml += para(sentence.repeated(5));
        for (int i = 0; i < 5; ++i) {
            xml += para("List item " + QByteArray::number(i), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>");
        }
        xml += "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid>"
               "<w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>";
        for (int r = 0; r < 8; ++r) {
            xml += "<w:tr>";
            for (int c = 0; c < 3; ++c) xml += "<w:tc>" + para("Cell " + QByteArray::number(r * 3 + c)) + "</w:tc>";
            xml += "</w:tr>";
        }
        xml += "</w:tbl>";
        xml += "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"2743200\" cy=\"1371600\"/><a:graphic><a:graphicData>"
               "<pic:pic><pic:blipFill><a:blip r:embed=\"img\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic>"
               "</wp:inline></w:drawing></w:r></w:p>";
        for (int p = 0; p < 6; ++p) xml += para(sentence.repeated(5));
    }
    return xml;
}

QString writeDocument(const QTemporaryDir& dir) {
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(QColor(46, 125, 50));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const std::vector<std::pair<QByteArray, QByteArray>> parts{
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                                "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                                "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                                "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                                "<Override PartName=\"/word/numbering.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>"
                                "</Types>"},
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"d\" Type=\"" + rel + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/_rels/document.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"s\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>"
         "<Relationship Id=\"n\" Type=\"" + rel + "numbering\" Target=\"numbering.xml\"/>"
         "<Relationship Id=\"img\" Type=\"" + rel + "image\" Target=\"media/chart.png\"/></Relationships>"},
        {"word/styles.xml", "<w:styles " + kNs + "><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\"/>"
                            "<w:sz w:val=\"22\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"160\"/>"
                            "</w:pPr></w:pPrDefault></w:docDefaults><w:style w:type=\"paragraph\" w:styleId=\"Heading1\">"
                            "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style></w:styles>"},
        {"word/numbering.xml", "<w:numbering " + kNs + "><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
                               "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
                               "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>"},
        {"word/document.xml", "<w:document " + kNs + "><w:body>" + body() +
                                  "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                                  "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\"/></w:sectPr></w:body></w:document>"},
        {"word/media/chart.png", png},
    };
    const QString path = dir.filePath("report-100.docx");
    int error = 0;
    zip* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : parts) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
        zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    return path;
}

void report(const char* name, double value, const char* unit, double target) {
    std::printf("BENCH name=%s value=%.3f unit=%s target=%g\n", name, value, unit, target);
    std::fflush(stdout);
}

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = writeDocument(dir);
    // A page as the viewer asks for it: the window's width at 1x.
    const QSize pixels(629, 814);

    // The first page as the reader shows it: read, built, laid out as far as page 1, drawn; the
    // rest is laid out after it. The program has its font list by then (its own screens drew
    // text): so does the bench.
    QFontDatabase::families();
    QElapsedTimer timer;
    timer.start();
    docx::ReadResult read = docx::Reader::read(path);
    if (!read.document) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(read.error));
        return 1;
    }
    const double readMs = timer.nsecsElapsed() / 1e6;
    std::unique_ptr<docx::Layout> layout = docx::Layout::prepare(std::move(*read.document));
    const double prepareMs = timer.nsecsElapsed() / 1e6;
    while (layout->pageCount() < 1 && layout->layOutMore(1, 64)) {
    }
    const double laidMs = timer.nsecsElapsed() / 1e6;
    QImage first = layout->render(0, pixels);
    std::fprintf(stderr, "read %.1f prepare %.1f page 1 laid out %.1f\n", readMs, prepareMs, laidMs);
    const double firstPageMs = timer.nsecsElapsed() / 1e6;
    const int firstCount = layout->pageCount();
    while (layout->layOutMore(8, 256)) {
    }
    const double layoutMs = timer.nsecsElapsed() / 1e6;
    std::fprintf(stderr, "%d pages (%d at the first page), first page %.1f ms, all %.1f ms\n", layout->pageCount(),
                 firstCount, firstPageMs, layoutMs);
    if (layout->pageCount() < 100) {
        std::fprintf(stderr, "expected at least 100 pages\n");
        return 1;
    }
    report("docx_first_page_ms", firstPageMs, "ms", 300);

    // The whole read and layout, best of three, beside pandoc's best of three.
    double ours = layoutMs;
    for (int i = 0; i < 2; ++i) {
        timer.restart();
        docx::ReadResult again = docx::Reader::read(path);
        auto other = docx::Layout::create(std::move(*again.document));
        ours = std::min(ours, timer.nsecsElapsed() / 1e6);
    }
    double pandoc = 1e12;
    for (int i = 0; i < 3; ++i) {
        QProcess process;
        timer.restart();
        process.start(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"),
                                                 QStringLiteral("plain"), path});
        process.waitForFinished(120000);
        if (process.exitCode() != 0) {
            std::fprintf(stderr, "pandoc failed\n");
            return 1;
        }
        pandoc = std::min(pandoc, timer.nsecsElapsed() / 1e6);
    }
    std::fprintf(stderr, "layout %.1f ms, pandoc %.1f ms\n", ours, pandoc);
    report("docx_full_layout_vs_pandoc", ours / pandoc, "ratio", 1.0);

    for (int i = 0; i < layout->pageCount(); ++i) layout->render(i, pixels);
    report("docx_peak_rss_mib", peakRssMiB(), "MiB", 200);
    return 0;
}
