#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "boxstore/value.h"

namespace boxtool {

// The commands of the boxtool program. Results go to `out`, errors (worded as the store words
// them) and the store's diagnostics to `err`; each command returns the process exit status:
// 0 done, 1 the store or the input refused, 2 wrong usage.
class BoxTool {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    BoxTool(std::ostream& out, std::ostream& err);
    ~BoxTool();
    BoxTool(const BoxTool&) = delete;
    BoxTool& operator=(const BoxTool&) = delete;

    // Arguments without the program name.
    int run(const std::vector<std::string>& args);

    int dump(const std::string& file);
    int put(const std::string& folder, const std::string& box, const std::string& key,
            const std::string& json);
    int compact(const std::string& folder, const std::string& box);

    static std::string helpText();
    // KEY of `put`: all digits is an integer key; "quoted" is the text inside the quotes;
    // anything else is a text key as written.
    static boxstore::Key parseKey(const std::string& argument);

private:
    int fail(const std::string& message);

    std::ostream& m_out;
    std::ostream& m_err;
};

}  // namespace boxtool
