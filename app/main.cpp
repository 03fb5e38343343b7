// stunt-rings: the game and its tools, from its command line (GameMain.h).
#include "app/GameMain.h"
#include "app/LevelCommands.h"
#include "app/LibraryLogs.h"
#include "app/PlayCommand.h"
#include "app/PromoCommand.h"
#include "app/ReplayCommand.h"
#include "app/RunCommand.h"
#include "app/ScreenshotCommand.h"
#include "devtools/LevelAuthoring.h"
#include "engine/platform/PhoneHints.h"
#include "engine/platform/Platform.h"
#include "setup/AppSetup.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <iostream>

namespace {

// The options of every command that runs the game; `--scene` only where the command opens one.
enum class SceneOption { Yes, No };
// CLI11 writes a field only when its option is typed, so whatever AppOptions holds beforehand is
// the real default. The defaults quoted in the help are plain text and must be kept in step with
// it by hand.
void AddCommonOptions(CLI::App& cmd, app::AppOptions& o, SceneOption scene = SceneOption::Yes) {
    cmd.add_option("--data-dir", o.dataDir,
                   "Folder for saved progress and logs (default: $XDG_DATA_HOME/stunt-rings)");
    cmd.add_option("--platform", o.platform, "Platform to behave as: android, ios or other");
    // Without this option a typed --scene is an unknown argument, so a command whose level number
    // or run file decides the scene refuses it.
    if (scene == SceneOption::Yes)
        cmd.add_option("--scene", o.scene, "Scene to open: a name from the scene table or a build index");
    cmd.add_option("--assets", o.assetsDir, "Assets folder (default: the one the game was built with)");
    cmd.add_option("--promo-url", o.promoUrl,
                   "Cross-promotion server to use instead of the built-in one (e.g. http://127.0.0.1:8080)");
    cmd.add_option("--sdk-config", o.sdkConfig,
                   "Settings of the stand-in ad, analytics and attribution clients (default: "
                   "<assets>/settings/sdk-standins.json)");
}

// A whole number from `lo` to `hi`; anything else is refused saying the range plainly.
CLI::Validator WholeNumber(long long lo, long long hi) {
    // Built once for two uses: the refusal message and the description shown in the help. The
    // lambda holds its own copy because the validator outlives this call.
    std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            // Read as long long, so a number just above INT_MAX is still parsed and then refused
            // by the range test. One too big even for long long comes back as an error code.
            long long n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // An empty return accepts the value. The end test refuses trailing characters: with a
            // range of 1 to 100, "12" passes, "12x" stops at the x, and "+5" or an empty text is
            // no number to from_chars.
            if (ec == std::errc() && end == text.data() + text.size() && n >= lo && n <= hi) return "";
            return text.substr(0, 40) + " is not allowed (a whole number " + range + ")";
        },
        range);
}

// The number has to be typed as a decimal: 0.02 passes, while 1/60 is refused because reading
// stops at the slash.
CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double d = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
            // from_chars also reads "inf" and "nan": isfinite refuses the first, and d > 0 is
            // false for the second.
            if (ec == std::errc() && end == text.data() + text.size() && d > 0 && std::isfinite(d)) return "";
            return text.substr(0, 40) + " is not allowed (a number of seconds above 0)";
        },
        "above 0");
}

// --gl for the commands that draw: which OpenGL the window's context speaks.
void AddGlOption(CLI::App& cmd, app::AppOptions& o) {
    cmd.add_option("--gl", o.gl, "OpenGL to draw with: es (OpenGL ES 3.0, as phones) or core (default)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The match is exact, so ES in capitals is refused.
                if (text == "es" || text == "core") return "";
                return text.substr(0, 40) + " is not allowed (es or core)";
            },
            "es|core"));
}

// Bad options: one plain line, then what the command accepts; the exit status is always 2.
std::string BadOptionMessage(const CLI::App* app, const CLI::Error& e) {
    // CLI11 passes the top-level app, whose help() hands over to the subcommand that was parsed,
    // so the text lists that command's own options.
    return "error: " + std::string(e.what()) + "\n\n" + app->help();
}

} // namespace

// Declares the whole command line, parses it, then hands over to one command function and returns
// its status. CLI11 keeps references to the variables bound here, so each must be declared in this
// scope, not in an inner block, and stay alive until parse has returned.
int app::GameMain(int argc, char** argv) {
    app::RouteLibraryLogs();
    engine::ApplyPhoneHints();
    CLI::App cli{"Stunt Rings: a 3D driving and stunt game.\nWithout a command it plays the game (`play`)."};
    // At most one command is accepted. None is also fine, because the end of the function then
    // plays the game.
    cli.require_subcommand(0, 1);
    cli.set_version_flag("--version", "stunt-rings " + std::string(engine::Platform::BuildVersion()),
                         "Print the game's version and exit");
    cli.failure_message(BadOptionMessage);
    // One object serves all the commands. Several may bind the same field, as `run` and
    // `screenshot` do with frames, because only one top-level command can be given per start.
    app::AppOptions options;

    auto* run = cli.add_subcommand("run", "Run the game without a window for a number of frames");
    AddCommonOptions(*run, options);
    run->add_flag("--headless", options.headless, "No window, no sound (the only mode of `run`)");
    run->add_option("--frames", options.frames, "Frames to run (default 600)")
        ->check(WholeNumber(1, INT_MAX));
    run->add_option("--frame-dt", options.frameDt, "Seconds per frame (default 1/60)")
        ->check(PositiveSeconds());
    run->add_option("--script", options.script, "Script of timed commands (see README)");
    run->add_option("--trace", options.trace, "Write the player's car and next ring to FILE (JSON lines)");

    auto* play = cli.add_subcommand("play", "Play the game in a window (headless when there is no display)");
    AddCommonOptions(*play, options);
    AddGlOption(*play, options);
    play->add_option("--trace", options.trace,
                     "Write the player's car and next ring to FILE ten times a second (JSON lines)");

    auto* shot = cli.add_subcommand("screenshot", "Render a scene off-screen to a PNG file");
    AddCommonOptions(*shot, options);
    AddGlOption(*shot, options);
    shot->add_option("--frames", options.frames, "Frames to run before the picture (default 600)")
        ->check(WholeNumber(1, INT_MAX));
    shot->add_option("--frame-dt", options.frameDt, "Seconds per frame (default 1/60)")
        ->check(PositiveSeconds());
    shot->add_option("--out", options.out, "PNG file to write (a name ending in .png)")->required();
    shot->add_option("--draw-last", options.drawLast,
                     "Draw only the last N frames at full size (a long run up to the picture; 0: all)")
        ->check(WholeNumber(0, INT_MAX));
    shot->add_option("--width", options.width, "Picture width (default 1280)")->check(WholeNumber(16, 16384));
    shot->add_option("--height", options.height, "Picture height (default 720)")
        ->check(WholeNumber(16, 16384));
    shot->add_option("--script", options.script,
                     "Script of timed commands run before the picture (see README)");

    // Kept as locals and handed to RunAutoplayCommand as arguments. The 0 never gets there, since
    // --level is required and must be at least 1.
    int level = 0;
    bool window = false;
    auto* autoplay =
        cli.add_subcommand("autoplay", "The autopilot drives the player's car through a career level");
    AddCommonOptions(*autoplay, options, SceneOption::No); // --level names the scene
    AddGlOption(*autoplay, options);
    autoplay->add_option("--level", level, "Career level number (1 is \"Level 1\")")
        ->required()
        ->check(WholeNumber(1, INT_MAX));
    autoplay->add_flag("--window", window, "Watch it in a window (headless without a display)");
    autoplay->add_flag("--quiet", options.quiet, "No log lines, only the rings and the outcome");
    bool stuntMode = false;
    autoplay->add_flag("--stunt-mode", stuntMode, "Drive with the stunt HUD and assists on");
    autoplay->add_option("--trace", options.trace,
                         "Write the player's car and next ring to FILE (JSON lines)");
    bool thumb = false;
    autoplay->add_flag("--thumb", thumb, "Drive with the thumb driver (the on-screen buttons only)");
    // Shares options.out with the screenshot's --out. After parsing, a non-empty out counts as a
    // request to draw even without --window.
    autoplay->add_option("--shots", options.out,
                         "Render off screen and save a picture every second into this folder");
    // The pointer is kept so that --record-ghost can exclude this option: both end up in
    // options.record, where the ghost's path would overwrite the typed one.
    auto* recordOption = autoplay->add_option("--record", options.record,
                                              "Write the run of the player's car to FILE (a run file)");
    bool recordGhost = false;
    autoplay
        ->add_flag("--record-ghost", recordGhost,
                   "Keep the run as the level's developer ghost (runs/level-NN-developer.run in the data "
                   "folder, the player's own unless --data-dir names one)")
        ->excludes(recordOption);

    std::string runFile;
    auto* replay = cli.add_subcommand("replay", "Play a run file again in the scene it was recorded in");
    AddCommonOptions(*replay, options, SceneOption::No); // the run names the scene
    // A name without dashes makes a positional argument, as in `replay lap.run --quiet`.
    replay->add_option("FILE", runFile, "Run file (from autoplay --record or the data folder's runs/)")
        ->required();
    replay->add_option("--trace", options.trace, "Write the player's car and next ring to FILE (JSON lines)");
    replay->add_flag("--quiet", options.quiet, "No log lines, only the rings and the outcome");
    bool replayWindow = false;
    replay->add_flag("--window", replayWindow, "Watch it in a window (headless without a display)");
    replay->add_option("--shots", options.out,
                       "Render off screen and save a picture every second into this folder");
    AddGlOption(*replay, options);
    replay->add_option("--width", options.width, "Window or picture width (default 1280)")
        ->check(WholeNumber(16, 16384));
    replay->add_option("--height", options.height, "Window or picture height (default 720)")
        ->check(WholeNumber(16, 16384));

    auto* levels = cli.add_subcommand("levels", "Check or author the levels");
    // Exactly one of `check` and `author` must follow, so `levels` alone is an error and the
    // dispatch below tests those two instead of `levels` itself.
    levels->require_subcommand(1);
    auto* check =
        levels->add_subcommand("check", "Load every scene, check every level, autoplay each career level");
    AddCommonOptions(*check, options);
    bool perturbed = false;
    check->add_flag("--perturbed", perturbed,
                    "Also play each career level with the thumb driver from slightly moved starts and with "
                    "late decisions; fail when any is lost");
    std::string operation;
    auto* author =
        levels->add_subcommand("author", "Run a level-authoring operation on a level's scene file");
    AddCommonOptions(*author, options);
    // The text is not compared with the known operations while parsing; it goes as typed to
    // RunLevelAuthoringCommand.
    author->add_option("--op", operation, game::AuthoringOperationsHelp())->required();

    auto* promo = cli.add_subcommand("promo", "Cross-promotion tools");
    promo->require_subcommand(1);
    std::string promoFolder;
    int promoPort = 8080;
    auto* serve = promo->add_subcommand("serve", "Serve a cross-promotion server folder on 127.0.0.1");
    serve->add_option("DIR", promoFolder, "Folder laid out like assets/promo")->required();
    // 65535 is the largest TCP port number. When the option is left out, promoPort keeps its 8080.
    serve->add_option("--port", promoPort, "Port to listen on (default 8080; 0 picks a free one)")
        ->check(CLI::Range(0, 65535));

    // CLI11 throws for --help and --version too, with exit code 0, so the catch is also the normal
    // way out for those.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int status = cli.exit(e); // prints the help for --help, the message otherwise
        // CLI11 gives each kind of error its own code, such as 105 for a refused value and 106 for
        // a missing required option; the caller of the program sees 2 for them all.
        return status == 0 ? 0 : 2;
    }
    // A subcommand converts to true when it was given on the command line. As only one can be, the
    // order of these tests matters just for autoplay, whose two preparations must come before its
    // own dispatch.
    if (*run) return app::RunHeadlessCommand(options);
    // count() tells whether --gl was typed, which the value in options.gl cannot show. `autoplay
    // --level 3 --gl es` ends here with 2; adding --window or --shots lets it through.
    if (*autoplay && autoplay->count("--gl") > 0 && !window && options.out.empty()) {
        std::cerr << "error: autoplay --gl: nothing is drawn without --window or --shots (the autopilot "
                     "then drives headless)\n";
        return 2;
    }
    // Needs the parsed level and options, and must fill options.record before RunAutoplayCommand
    // receives them. An exception while working out the path ends the program with 2 before any
    // driving.
    if (*autoplay && recordGhost) {
        try {
            options.record = app::DeveloperGhostFile(options, level);
        } catch (const std::exception& e) {
            std::cerr << "error: autoplay --record-ghost: " << e.what() << "\n";
            return 2;
        }
    }
    // Either --window or a --shots folder makes the last argument true.
    if (*replay) return app::RunReplayCommand(options, runFile, replayWindow || !options.out.empty());
    if (*autoplay)
        return app::RunAutoplayCommand(options, level, window || !options.out.empty(), stuntMode, thumb);
    if (*check) return app::RunLevelsCheckCommand(options, perturbed);
    if (*author) return app::RunLevelAuthoringCommand(options, operation);
    if (*shot) return app::RunScreenshotCommand(options);
    if (*serve) return app::RunPromoServeCommand(promoFolder, promoPort);
    // Reached by `play` and by a start with no command: the others have returned by now, and
    // `levels` and `promo` cannot be parsed without a subcommand of their own.
    options.demo = options.script.empty();
    return app::RunPlayCommand(options);
}
