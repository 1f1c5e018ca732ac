// orbul-patterns generate --size N --format json|xml|binary [--format ...] --out DIR [--quiet]
// Generates every solvable N x N pattern and saves the list as DIR/NxN<format> (e.g. 3x3json), the names the
// game loads its packed lists by; prints how many patterns need 1, 2, 3 and 4 pushes.
// orbul-patterns pack --in FILE --out FILE
// Packs a list in the JSON form into the few bytes the web page carries (game/data/PackedJsonList.hpp); fails
// when the text would not unpack to the same bytes.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/WholeNumberOption.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/BinaryHelper.hpp"
#include "game/data/JsonCollectionHelper.hpp"
#include "game/data/PackedJsonList.hpp"
#include "game/data/XmlHelper.hpp"
#include "game/puzzle/GridGenerator.hpp"

namespace {

std::unique_ptr<Marrowen::ISerializeHelper> HelperFor(const std::string& format) {
  if (format == "json") return std::make_unique<Marrowen::JsonCollectionHelper>();
  if (format == "xml") return std::make_unique<Marrowen::XmlHelper>();
  return std::make_unique<Marrowen::BinaryHelper>();
}

std::string StepCounts(const Marrowen::GridList& grids) {
  std::map<int, int> counts;
  for (const Marrowen::Grid& grid : grids) ++counts[grid.SolvableSteps()];
  std::string text;
  for (const auto& [steps, count] : counts) {
    text += ", " + std::to_string(steps) + (steps == 1 ? " step: " : " steps: ") + std::to_string(count);
  }
  return text;
}

int Generate(int size, const std::vector<std::string>& formats, const std::string& outDir, bool quiet) {
  const Marrowen::GridList grids = Marrowen::GridGenerator::GenerateAllSolvableGrids(
      size, [](const std::string& line) { engine::Log::Info("{0}", line); });
  const std::string base = std::to_string(size) + "x" + std::to_string(size);
  if (!quiet) std::printf("%s: %zu patterns%s\n", base.c_str(), grids.size(), StepCounts(grids).c_str());
  for (const std::string& format : formats) {
    const std::string name = base + format;
    if (!HelperFor(format)->TrySave(outDir, name, grids)) {
      std::fprintf(stderr, "orbul-patterns: could not write %s into %s\n", name.c_str(), outDir.c_str());
      return 1;
    }
    if (!quiet) std::printf("wrote %s\n", name.c_str());
  }
  return 0;
}

int Pack(const std::string& inPath, const std::string& outPath) {
  const auto packed = Marrowen::packed_json_list::Pack(engine::files::ReadText(inPath));
  if (!packed) {
    std::fprintf(stderr, "orbul-patterns: %s is not a pattern list in the JSON form that packs\n", inPath.c_str());
    return 1;
  }
  engine::files::WriteText(outPath, *packed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Info lines (saved, generated) would clutter the tool's output; warnings and errors still reach stderr.
  engine::Log::SetStderrThreshold(engine::LogLevel::Warning);

  CLI::App app{"Generates the solvable pattern lists of the game and stores them."};
  app.require_subcommand(1);
  CLI::App* generate = app.add_subcommand("generate", "Generate the list for one grid size and save it");
  int size = 0;
  std::vector<std::string> formats;
  std::string outDir;
  bool quiet = false;
  generate->add_option("--size", size, "Side length n of the n x n middle grid")
      ->required()
      ->check(Marrowen::WholeNumberFrom(1, 3));
  generate->add_option("--format", formats, "Stored form(s): json, xml, binary")
      ->required()
      ->check(CLI::IsMember({"json", "xml", "binary"}));
  generate->add_option("--out", outDir, "Folder to write into")->required()->check(CLI::ExistingDirectory);
  generate->add_flag("--quiet", quiet, "Print nothing on success");
  CLI::App* pack = app.add_subcommand("pack", "Pack a list in the JSON form for the web page");
  std::string inPath;
  pack->add_option("--in", inPath, "The list in the JSON form")->required()->check(CLI::ExistingFile);
  std::string outPath;
  pack->add_option("--out", outPath, "The packed file to write")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // The parser answers a word that is no command with "A subcommand is required", which hides the word.
    if (argc > 1 && argv[1][0] != '-') {
      std::string commands;
      bool known = false;
      for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        commands += (commands.empty() ? "" : ", ") + command->get_name();
        known = known || command->get_name() == argv[1];
      }
      if (!known) {
        std::fprintf(stderr,
                     "orbul-patterns: \"%s\" is not a command (commands: %s)\nRun with --help for more information.\n",
                     argv[1], commands.c_str());
        return static_cast<int>(CLI::ExitCodes::ExtrasError);
      }
    }
    return app.exit(error);
  }

  try {
    if (pack->parsed()) return Pack(inPath, outPath);
    return Generate(size, formats, outDir, quiet);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orbul-patterns: %s\n", error.what());
    return 1;
  }
}
