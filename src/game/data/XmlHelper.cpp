#include "game/data/XmlHelper.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "game/data/HelperSteps.hpp"

namespace Marrowen {

namespace {

class StringWriter final : public pugi::xml_writer {
 public:
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

std::string XmlText(const detail::ValueToStore& value) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("utf-8");
  value.ToXml(document);
  StringWriter writer;
  document.save(writer, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.text);
}

// Declarations, comments and processing instructions are skipped by the default parse.
pugi::xml_parse_result ParseXml(pugi::xml_document& document, std::string_view text) {
  return document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
}

// Elements may be nested as deeply as the values of the other forms, ignored ones included. pugixml reads any
// depth without recursion; the walk here does not recurse either, so a hostile depth costs no stack.
void CheckDepth(const pugi::xml_document& document) {
  int depth = 1;  // of `node`: the document element is at depth 1
  pugi::xml_node node = document.first_child();
  while (node) {
    if (node.type() == pugi::node_element && depth > detail::kMaxStoredDepth) {
      throw StoredFormError("elements are nested too deeply");
    }
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      ++depth;
      continue;
    }
    // Up to the nearest node with a next sibling; the document itself has none.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node) node = node.next_sibling();
  }
}

void ReadXml(const pugi::xml_document& document, detail::ValueToLoad& output) {
  if (!output.HasXml()) throw StoredFormError("this type has no XML form");
  CheckDepth(document);
  output.FromXml(document.document_element());
}

}  // namespace

bool XmlHelper::Save(const std::string& savePath, const std::string& fileName, const detail::ValueToStore& value) {
  if (!value.HasXml()) {
    ReportNotStorable(value.Text());
    return false;
  }
  const std::string path = engine::files::Join(savePath, fileName);
  // The text is made before the file is opened, so a value that cannot be written leaves the file alone.
  std::string text;
  try {
    text = XmlText(value);
  } catch (const std::exception& error) {
    engine::Log::Error("Error when try to save {0} into {1}: {2}.", value.Text(), path, error.what());
    return false;
  }
  engine::OutputFile file(path);
  try {
    file.Write(text);
    file.Close();
  } catch (const std::exception& error) {
    engine::Log::Error("Error when try to save {0} into {1}: {2}.", value.Text(), path, error.what());
    return false;
  }
  engine::Log::Info("All datas have been saved into {0}", path);
  return true;
}

bool XmlHelper::ResourcesLoad(const std::string& loadPath, detail::ValueToLoad& output) {
  const auto text = detail::FindResource(ResourceStore(), loadPath, output);
  if (!text) return false;
  try {
    pugi::xml_document document;
    if (!ParseXml(document, *text)) throw StoredFormError("Wrong xml format");
    ReadXml(document, output);
  } catch (const std::exception&) {
    output.Reset();  // an unreadable resource fails without a log line
    return false;
  }
  return true;
}

bool XmlHelper::Load(const std::string& loadPath, const std::string& fileName, detail::ValueToLoad& output) {
  const std::string path = engine::files::Join(loadPath, fileName);
  if (!engine::files::Exists(path)) {
    output.Reset();
    engine::Log::Info("Coundn't find {0} in {1}.", output.Text(), path);
    return false;
  }
  engine::InputFile file(path);
  try {
    const std::string text = file.ReadAll();
    pugi::xml_document document;
    if (!ParseXml(document, text)) {
      output.Reset();
      engine::Log::Info("Error when try to load {0} from {1}: Wrong xml format.", output.Text(), path);
      return false;
    }
    ReadXml(document, output);
  } catch (const std::exception& error) {
    output.Reset();
    engine::Log::Info("Error when try to load {0} from {1}: {2}.", output.Text(), path, error.what());
    return false;
  }
  engine::Log::Info("All datas have been loaded from. {0}", path);
  return true;
}

void XmlHelper::ReportNotStorable(const std::string& text) {
  engine::Log::Info("{0} should be marked as serilizable first.", text);
}

}  // namespace Marrowen
