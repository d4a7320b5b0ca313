#pragma once

// The open-from-URL dialog speaks English in every language: its texts have no keys in the
// text tables, so they live here, together.
namespace OpenUrlTexts {
inline constexpr const char kTitle[] = "Open from URL";
inline constexpr const char kExplanation[] =
    "Enter a web link to a PDF or supported document to view it.";
inline constexpr const char kFieldLabel[] = "Document URL";
inline constexpr const char kFieldHint[] = "https://example.com/document.pdf";
inline constexpr const char kPaste[] = "Paste";
inline constexpr const char kOpen[] = "Open";
inline constexpr const char kEmptyUrl[] = "Please enter a URL";
inline constexpr const char kInvalidUrl[] = "Please enter a valid web URL (http:// or https://)";
inline constexpr const char kUnsupportedFormat[] =
    "Unsupported document format. Please enter a PDF, Word, or Excel URL.";
}  // namespace OpenUrlTexts
