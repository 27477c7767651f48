// library_steps.cpp: the builder's library actions: marked downloads and the catalog scan by search patterns.
#include "zephyn/builder/build_values.h"
#include "zephyn/builder/script_builder.h"
#include "zephyn/store/catalog_entry.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/scan_list.h"
#include "zephyn/store/search_patterns.h"

#include "zephyn/text/ascii.h"

namespace zephyn::builder {

namespace {

// Catalog values come from the host: besides the control characters that every value loses,
// they lose any "&" that would start a script variable.
void setCaptureValue(VariableValues& v, Variable variable, std::string_view value) {
  v.set(variable, neutralizeScriptTokens(value));
}

void setDownloadValues(VariableValues& v, const store::CatalogEntry& e) {
  setCaptureValue(v, Variable::DownloadFile, e.fileName);
  setCaptureValue(v, Variable::DownloadSize, std::to_string(e.size));
  setCaptureValue(v, Variable::DownloadDate, e.date);
  setCaptureValue(v, Variable::DownloadCount, std::to_string(e.count));
  setCaptureValue(v, Variable::DownloadUploader, e.uploader);
  setCaptureValue(v, Variable::DownloadTitle, e.title);
}

// The file name and uploader become operands of DOWNLOAD and words of the host's command:
// an entry whose name or uploader could not stand as one word is not downloaded.
bool downloadable(const store::CatalogEntry& e) {
  return isPlainHostName(e.fileName) && (e.uploader.empty() || isPlainHostName(e.uploader));
}

}  // namespace

void ScriptBuilder::getDownloads() {
  if (store::downloadMarkCount(files_.downloadMarks) == 0) return;
  std::optional<std::vector<uint32_t>> marks = store::readDownloadMarks(files_.downloadMarks);
  if (!marks) return;
  store::CatalogEntryReader catalog(files_.catalog);
  for (uint32_t position : *marks) {
    std::optional<store::CatalogEntry> entry = catalog.read(position, store::kCatalogDepthKeywords);
    if (!entry || !downloadable(*entry)) continue;
    size_t missing = copier_.missingCopies();
    size_t step = beginStep(PlannedStep::Kind::Download, currentAction_);
    plan_[step].catalogPosition = position;
    plan_[step].fileName = entry->fileName;
    enterLibrary(entry->library);
    setDownloadValues(copier_.values(), *entry);
    copy("DOWNLOAD FILES");
    endStep(step, missing);
  }
  copy("RESET DOWNLOAD FILES");
}

void ScriptBuilder::scanCatalog() {
  if (!store::hasPatterns(files_.patterns) || !store::hasScanList(files_.scanList)) return;
  enterLibrary(forum_.defaultLibrary);
  copy(store::catalogCaptureMode(files_.patterns) + " CATALOG");
  std::optional<std::vector<std::string>> names = store::readScanList(files_.scanList);
  std::optional<int> catalogAge = daysSinceWritten(files_.catalog, setup_.now());
  VariableValues& v = copier_.values();
  for (const std::string& name : names.value_or(std::vector<std::string>{})) {
    std::optional<store::SearchPattern> p = store::readPattern(files_.patterns, name);
    if (!p) continue;
    v.set(Variable::ScanFile, patternValue(p->fileName.empty() ? "*.*" : p->fileName));
    v.set(Variable::ScanLibs, patternValue(scanLibsValue(p->libraries)));
    v.set(Variable::ScanAge, scanAgeValue(p->age, catalogAge));
    v.set(Variable::ScanKeywords, patternValue(scanKeywordsValue(p->keywords)));
    v.set(Variable::ScanDesc, patternValue(p->name));
    std::string type = text::upperCase(text::trimView(p->scanType));
    copy((type.empty() ? std::string("FULL") : type) + " CATALOG SCAN");
  }
  copy("RESET SCAN CATALOG");
}

}  // namespace zephyn::builder
