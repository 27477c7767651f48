// bplus_get.cpp: the program's side of a B Plus transfer on standard input and output (or a
// device): waits in terminal mode for the host's ENQ, runs the transfer and reports its figures.
//
//   zephyn-bench-bplus-get [--dir DIR] [--line PATH] [--resume] [--rate BPS]
//                          [--upload-name NAME --upload-path PATH] [--chat EXPECT SEND]...
//
// --chat pairs are a small dialogue run first: wait for EXPECT in the received text (an empty
// EXPECT at once), then send SEND, where \r and \xHH stand for a carriage return and any byte
// (used to reach a download prompt of a simulated host).
#include "line_io.h"

#include "zephyn/bplus/transfer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace zephyn::bplus;

namespace {

struct Settings {
    Options options;
    std::string line;
    std::vector<std::pair<std::string, std::string>> chat;
};

std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'r') {
            out.push_back('\r');
            ++i;
        } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

bool parse(int argc, char** argv, Settings& s)
{
    s.options.downloadDirectory = ".";
    s.options.baudRate = 115200;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--dir")
            s.options.downloadDirectory = value();
        else if (arg == "--line")
            s.line = value();
        else if (arg == "--resume")
            s.options.resume = true;
        else if (arg == "--rate")
            s.options.baudRate = std::atol(value().c_str());
        else if (arg == "--upload-name")
            s.options.uploadName = value();
        else if (arg == "--upload-path")
            s.options.uploadPath = value();
        else if (arg == "--answered") {
            s.options.answeredName = value();
            s.options.answeredPath = s.options.answeredName;
        } else if (arg == "--chat" && i + 2 < argc) {
            std::string expect = value();
            s.chat.emplace_back(expect, unescape(value()));
        } else
            return false;
    }
    return true;
}

// Terminal mode: runs the dialogue, then waits for ENQ; returns the bytes that followed it.
bool awaitTransfer(bench::Line& line, const Settings& s, std::string& after)
{
    std::string text;
    size_t step = 0;
    uint8_t buffer[4096];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!line.closed && std::chrono::steady_clock::now() < deadline) {
        size_t n = line.read(buffer, sizeof buffer, 20);
        text.append(reinterpret_cast<const char*>(buffer), n);
        if (step < s.chat.size() && text.find(s.chat[step].first) != std::string::npos) {
            const std::string& send = s.chat[step].second;
            line.write(reinterpret_cast<const uint8_t*>(send.data()), send.size());
            text.clear();
            ++step;
            continue;
        }
        size_t enq = text.find('\x05');
        if (step == s.chat.size() && enq != std::string::npos) {
            after = text.substr(enq + 1);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    Settings s;
    if (!parse(argc, argv, s)) {
        std::fprintf(stderr, "usage: zephyn-bench-bplus-get [--dir DIR] [--line PATH] [--resume] [--rate BPS] "
                             "[--upload-name NAME --upload-path PATH] [--answered NAME] [--chat EXPECT SEND]...\n");
        return 2;
    }
    bench::Line line;
    if (!s.line.empty() && !line.open(s.line)) {
        std::perror(s.line.c_str());
        return 1;
    }
    std::string after;
    if (!awaitTransfer(line, s, after)) {
        std::fprintf(stderr, "bplus-get: no transfer started\n");
        return 1;
    }
    Io io;
    io.send = [&](const uint8_t* data, size_t n) { line.write(data, n); };
    Transfer transfer(s.options, io);
    auto start = Clock::now();
    transfer.begin(start);
    transfer.receive(reinterpret_cast<const uint8_t*>(after.data()), after.size());
    uint8_t buffer[16384];
    while (!transfer.finished()) {
        size_t n = line.read(buffer, sizeof buffer, 10);
        transfer.tick(Clock::now());
        transfer.receive(buffer, n);
        if (line.closed)
            transfer.lineLost();
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Result r = transfer.result();
    Progress p = transfer.progress();
    double nominal = static_cast<double>(nominalRate(s.options.baudRate, 0));
    double efficiency = seconds > 0 && nominal > 0 ? 100.0 * static_cast<double>(r.bytes) / seconds / nominal : 0;
    std::fprintf(stderr, "bplus-get: %s %s, %llu bytes in %.3f s, %d errors, efficiency %.1f %%, code %d\n",
                 r.completed ? "completed" : "NOT completed", r.fileName.c_str(),
                 static_cast<unsigned long long>(r.bytes), seconds, r.errors, efficiency, r.returnCode);
    std::fprintf(stderr, "bplus-get: panel: %s | %s\n", p.fields[kEfficiency].c_str(), p.statusLine.c_str());
    return r.completed ? 0 : 1;
}
