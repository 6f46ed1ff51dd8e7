// SPDX-License-Identifier: GPL-3.0-or-later
// The program run headless through a few steps, saying what it tells screen readers and what its voice
// says at each: the words a browser or desktop test expects, from the program itself.
//
//   told STEP...     STEP: click:NAME   (NAME: Label4, Label5(3); on the screen shown now)
//                          type:NAME:TEXT  (typed one character after another)
// Prints one line of JSON a step: {"step": STEP, "told": [...], "said": [...]}; the first line is the
// menu opening, as step "start".
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/live.h"
#include "screens/screens.h"
#include "web/text.h"

using namespace smk;

namespace {

using web::utf16;
using web::utf8;

std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

class Recorder : public NullHost {
public:
    void say(std::u16string_view w) override { said.push_back(utf8(w)); }
    void announce(std::u16string_view w) override { told.push_back(utf8(w)); }
    std::vector<std::string> said, told;
};

std::string list(const std::vector<std::string>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + quoted(v[i]);
    return out + "]";
}

// "Label5(3)" → control of the screen, or -1.
int control(const Screen& s, std::string_view name) {
    int index = kNoIndex;
    if (const auto open = name.find('('); open != std::string_view::npos) {
        index = std::stoi(std::string(name.substr(open + 1)));
        name = name.substr(0, open);
    }
    return s.def().find(name, index);
}

}  // namespace

int main(int argc, char** argv) {
    Recorder host;
    App app(host, screens::program());
    auto report = [&](std::string_view step) {
        std::printf("{\"step\": %s, \"told\": %s, \"said\": %s}\n", quoted(step).c_str(), list(host.told).c_str(),
                    list(host.said).c_str());
        host.told.clear();
        host.said.clear();
    };
    app.start();
    report("start");
    for (int a = 1; a < argc; ++a) {
        const std::string step = argv[a];
        const auto shown = app.visible();
        if (shown.empty()) return std::fprintf(stderr, "told: nothing is shown before %s\n", step.c_str()), 1;
        Screen& s = *shown.front();
        const auto colon = step.find(':');
        const std::string verb = step.substr(0, colon);
        const std::string rest = colon == std::string::npos ? "" : step.substr(colon + 1);
        if (verb == "click") {
            const int c = control(s, rest);
            if (c < 0) return std::fprintf(stderr, "told: %s has no %s\n", s.def().name.data(), rest.c_str()), 1;
            s.click(c);
        } else if (verb == "type") {
            const auto at = rest.find(':');
            const int c = control(s, rest.substr(0, at));
            if (c < 0 || at == std::string::npos) return std::fprintf(stderr, "told: cannot type %s\n", rest.c_str()), 1;
            const std::u16string text = utf16(rest.substr(at + 1));
            for (std::size_t k = 1; k <= text.size(); ++k) s.typed(c, text.substr(0, k));
        } else {
            return std::fprintf(stderr, "told: unknown step %s\n", step.c_str()), 1;
        }
        report(step);
    }
    return 0;
}
