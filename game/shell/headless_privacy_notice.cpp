/*
 * Looks once a frame for a notice screen that still waits for an answer, prints it as plain text
 * and obtains the answer from the flag or from the callback. A yes presses the screen's own exit
 * button; a no or a missing terminal becomes a reason returned to the caller. Each screen is
 * marked as handled before it is answered, so later polls pass over it.
 */
#include "game/shell/headless_privacy_notice.h"

#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <iostream>

#include "engine/scene/scene.h"
#include "engine/ui/rich_text.h"

namespace game::shell {

HeadlessPrivacyNotice::HeadlessPrivacyNotice(engine::scene::World& world, std::ostream& out, bool acceptPrivacy,
                                             Ask ask)
    : _world(world), _out(out), _acceptPrivacy(acceptPrivacy), _ask(std::move(ask)) {}

PrivacyNoticeScreen* HeadlessPrivacyNotice::FindNotice() const {
    for (engine::scene::Scene* scene : _world.Scenes()) {
        for (PrivacyNoticeScreen* screen : scene->FindComponents<PrivacyNoticeScreen>()) {
            // Shown once its text is set (Initialize ran) and not answered yet.
            if (screen->Config() && !_handled.Is(screen) && !screen->GameObject().IsDestroyQueued()) return screen;
        }
    }
    return nullptr;
}

void HeadlessPrivacyNotice::Print(const PrivacyNoticeScreen& screen) {
    const std::string plain = engine::ui::ParseRichText(screen.NoticeText(), {}).PlainText();
    _out << "Privacy notice:\n" << plain << "\n";
    _out << "  Privacy Policy: " << screen.Config()->PrivacyPolicy() << "\n";
    _out << "  Terms of Use: " << screen.Config()->TermsOfUse() << "\n";
    _out.flush();
}

std::optional<std::string> HeadlessPrivacyNotice::Poll() {
    PrivacyNoticeScreen* screen = FindNotice();
    if (!screen) return std::nullopt;
    // Marked before the answer is acted on: a screen that outlives its button press by a frame
    // would otherwise be printed and asked about again.
    _handled = engine::scene::Ref<PrivacyNoticeScreen>(screen);
    _shown = true;
    Print(*screen);

    // The flag wins over the prompt. Without the flag, an empty callback counts as having no
    // terminal.
    Answer answer = _acceptPrivacy ? Answer::Yes : (_ask ? _ask() : Answer::NoTerminal);
    switch (answer) {
        case Answer::Yes:
            if (_acceptPrivacy) _out << "Accepted with --accept-privacy.\n";
            _out.flush();
            if (!screen->ExitButton()) return "the privacy notice has no button to close it";
            // Accepting goes through the button's click, so its listeners run just as they would
            // for a click in a window.
            screen->ExitButton()->OnClick().Invoke();
            return std::nullopt;
        case Answer::No:
            return "the privacy notice was not accepted";
        case Answer::Quit:
            return std::nullopt;  // a regular quit is on its way
        case Answer::NoTerminal:
            break;
    }
    return "the privacy notice must be accepted: run with --accept-privacy, or answer y on an interactive "
           "terminal";
}

HeadlessPrivacyNotice::Answer HeadlessPrivacyNotice::AskOnTerminal(std::ostream& out,
                                                                    const std::function<bool()>& quit) {
    if (!isatty(STDIN_FILENO)) return Answer::NoTerminal;
    out << "Accept the privacy notice? [y/N] ";
    out.flush();
    std::string line;
    for (;;) {
        if (quit && quit()) return Answer::Quit;
        // Each wait lasts at most 100 ms, so quit() is looked at about ten times a second even
        // when nobody types.
        pollfd input{STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&input, 1, 100);
        if (ready == 0) continue;
        if (ready < 0) continue;  // interrupted by a signal: look at quit() again
        char c = 0;
        ssize_t n = ::read(STDIN_FILENO, &c, 1);
        // A read error ends here too. Characters without a newline after them are dropped, so a
        // "y" followed by end of input is still a No.
        if (n <= 0) return Answer::No;  // end of input
        if (c == '\n') break;
        line.push_back(c);
    }
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // Only trailing white space was trimmed: "y " is accepted, but " y" and "YES" are not.
    return line == "y" || line == "Y" || line == "yes" || line == "Yes" ? Answer::Yes : Answer::No;
}

}  // namespace game::shell
