#include "framework/url_loader_manager.hpp"

namespace tamblor::framework {

// Apart from the loader, so that a program that reads no style sheet does not need their reader.
StyleSheet2 URLLoaderManager::getStylesheet(std::string_view key) {
    StyleSheet2 sheet;
    sheet.parseCSS(getData(key).value_or(""));
    return sheet;
}

} // namespace tamblor::framework
