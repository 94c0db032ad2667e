/*
 * Turns velmaro's command line into an Options value and supplies its usage text. ParseOptions
 * handles a leading "off" itself and hands the rest to Arguments with velmaro's own option rules.
 * It then checks and converts each value, returning false with a message at the first bad one.
 */
#include "platform/runtime/options.h"

#include <optional>

#include "platform/runtime/arguments.h"

namespace platform {

const char* UsageText() {
  return "Usage: velmaro [off] [--data-dir DIR | --xdg-data] [--headless] [--script FILE]\n"
         "               [--date YYYY-MM-DD] [--time HH:MM] [--scale N] [--fullscreen]\n"
         "               [--help] [--version]\n"
         "\n"
         "  off               start with the main screen's icons switched off\n"
         "  --data-dir DIR    keep the data files in DIR (default: the current directory)\n"
         "  --xdg-data        keep them in $XDG_DATA_HOME/velmaro (~/.local/share/velmaro),\n"
         "                    created when missing\n"
         "  --headless        no window and no sound; input comes from --script\n"
         "  --script FILE     play these keys, clicks, waits and screenshots, in the\n"
         "                    window too, and end when they are used up (-: standard\n"
         "                    input)\n"
         "  --date YYYY-MM-DD start on this date (1980-01-01 to 2099-12-31)\n"
         "  --time HH:MM      start at this time of day\n"
         "  --scale N         window size: N times 640 x 480 (default 2)\n"
         "  --fullscreen      start full screen (Alt+Enter toggles)\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "\n"
         "Exit status: 0 ended, 1 the window, the script or the data directory could not\n"
         "be used, 2 wrong arguments, 75 the data directory is in use by another Velmaro\n"
         "program; N after \"Runtime error N\".\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  // Only the first argument is examined for "off"; any other plain word there is ignored.
  const bool firstIsWord = !args.empty() && !args[0].starts_with("-");
  options.firstArgumentOff = firstIsWord && args[0] == "off";
  Arguments arguments("velmaro", {{"--headless"},
                                  {"--script", true},
                                  {"--date", true},
                                  {"--time", true},
                                  {"--scale", true},
                                  {"--fullscreen"}});
  // A leading plain word is dropped whether or not it is "off". CheckOperands with no names then
  // refuses any other operand, so "velmaro off x" fails with "unexpected argument x".
  if (!arguments.Read({args.begin() + (firstIsWord ? 1 : 0), args.end()}, error) ||
      !arguments.CheckOperands({}, error) || !arguments.FindDataDirectory(error)) {
    return false;
  }
  // The data directory is settled before --help or --version are looked at, so a clash there fails
  // even with --help.
  options.dataDirectory = arguments.DataDirectory();
  // Only recorded here; InitPlatform makes the directory.
  options.createDataDirectory = arguments.Given("--xdg-data");
  options.headless = arguments.Given("--headless");
  options.fullscreen = arguments.Given("--fullscreen");
  options.help = arguments.Given("--help");
  options.version = arguments.Given("--version");
  // Empty when --script is absent, which the headless check below relies on.
  options.scriptPath = arguments.Value("--script");
  if (arguments.Given("--date")) {
    const std::string text = arguments.Value("--date");
    // With --date repeated, only the last value is parsed.
    options.date = ParseDate(text);
    if (!options.date) {
      error = "--date: not a date from 1980-01-01 to 2099-12-31: " + text;
      return false;
    }
  }
  if (arguments.Given("--time")) {
    const std::string text = arguments.Value("--time");
    options.time = ParseTime(text);
    if (!options.time) {
      error = "--time: not a time HH:MM: " + text;
      return false;
    }
  }
  if (arguments.Given("--scale")) {
    const std::string text = arguments.Value("--scale");
    // NumberIn takes only the whole text, so "2x", "+2" and "9" are refused, while "08" reads as
    // 8.
    const std::optional<int> scale = NumberIn(text, 1, 8);
    if (!scale) {
      error = "--scale: a whole number from 1 to 8: " + text;
      return false;
    }
    options.scale = *scale;
  }
  // --help or --version lets --headless through without --script.
  if (options.headless && options.scriptPath.empty() && !options.help && !options.version) {
    error = "--headless needs --script";
    return false;
  }
  return true;
}

}  // namespace platform
