/*
 * Writes the scheme report as one JSON object through JsonWriter: the variant and device fields,
 * then arrays of rows, cells, relay outputs and blocks, then the repair, warning and checklist
 * strings. Cells and relay outputs hold their rows as indexes into report.rows, which rowNames
 * writes out as row names, so a reader matches them against each row object's "row" member. Every
 * key/beginArray/endArray and beginObject/endObject pair must stay balanced for the writer to
 * produce one well-formed document.
 */
#include "cli/json_writer.h"
#include "cli/report_formats.h"
#include "cli/scheme_words.h"

namespace dun7::ctl {
namespace {

// Writes the key followed by an array of integers; an empty vector gives an empty array, and the
// key is still written.
void numbers(JsonWriter& json, std::string_view key, const std::vector<int>& values) {
    json.key(key);
    json.beginArray();
    for (const int v : values) json.value(v);
    json.endArray();
}

void strings(JsonWriter& json, std::string_view key, const std::vector<std::string>& values) {
    json.key(key);
    json.beginArray();
    for (const std::string& v : values) json.value(v);
    json.endArray();
}

// Rows named as in the report ("вход 5", "ФБ 2"), so that a script can look them up in rows.
void rowNames(JsonWriter& json, const SchemeReport& report, const std::vector<std::size_t>& rows) {
    json.key("rows");
    json.beginArray();
    // Precondition: every index is below report.rows.size(), since it is used directly as a
    // position.
    for (const std::size_t r : rows) json.value(report.rows[r].name);
    json.endArray();
}

void writeRow(JsonWriter& json, const ReportRow& row) {
    json.beginObject();
    json.member("row", row.name);
    json.member("kind", row.isBlock ? "block" : "input");
    json.member("number", row.number);
    json.member("label", row.label);
    // Block rows have no contact, processing or external acknowledgement, so these three keys are
    // left out of their objects rather than written as false.
    if (!row.isBlock) {
        json.member("normallyOpen", row.normallyOpen);
        json.member("processing", row.processing);
        json.member("externalAck", row.externalAck);
    }
    // Signalling is written as the caption text, as in the table, for every row including those
    // whose type is None.
    json.member("signalling", signalCaption(row.signalType));
    json.member("cell", row.cell);
    json.member("delaySeconds", row.delaySeconds);
    numbers(json, "relay1", row.relay1);
    numbers(json, "relay2", row.relay2);
    json.member("blocking", row.blocking);
    numbers(json, "usedByBlocks", row.usedByBlocks);
    json.endObject();
}

}  // namespace

void writeReportJson(const SchemeReport& report, std::ostream& out) {
    JsonWriter json(out);
    json.beginObject();
    json.member("codePart1", report.codePart1);
    json.member("codePart2", report.codePart2);
    json.member("inputCount", report.inputCount);
    json.member("cellCount", report.cellCount);
    json.member("relay1Outputs", report.relay1Outputs);
    json.member("relay2Outputs", report.relay2Outputs);
    json.member("deviceNumber", report.deviceNumber);
    json.member("externalAck", report.externalAck);
    json.member("fingerprint", report.fingerprint);
    json.key("rows");
    json.beginArray();
    for (const ReportRow& row : report.rows) writeRow(json, row);
    json.endArray();
    json.key("cells");
    json.beginArray();
    for (const ReportCell& cell : report.cells) {
        json.beginObject();
        json.member("cell", cell.number);
        json.member("onBoard", cell.onBoard);
        rowNames(json, report, cell.rows);
        json.endObject();
    }
    json.endArray();
    json.key("relayOutputs");
    json.beginArray();
    for (const ReportRelayOutput& output : report.relayOutputs) {
        json.beginObject();
        json.member("module", output.module);
        json.member("output", output.output);
        json.member("label", output.label);
        rowNames(json, report, output.rows);
        json.endObject();
    }
    json.endArray();
    json.key("blocks");
    json.beginArray();
    for (const ReportBlock& block : report.blocks) {
        json.beginObject();
        json.member("number", block.number);
        json.member("formula", block.formula);
        json.endObject();
    }
    json.endArray();
    strings(json, "repairs", report.repairs);
    strings(json, "warnings", report.warnings);
    strings(json, "checklist", report.checklist);
    json.endObject();
}

}  // namespace dun7::ctl
