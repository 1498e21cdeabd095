// Running a test helper program on Windows: CreateProcessW with a command line quoted by the rules the
// program's start-up code reads it with, then a wait with the time limit.
#include "Support/ChildProcess.hpp"

#include <windows.h>

namespace om::test {

namespace {

std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

// One argument in double quotes: backslashes are literal except before a quote, where they are doubled.
void appendQuoted(std::wstring& line, const std::wstring& word) {
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

std::optional<int> createAndWait(const std::string& program, const std::vector<std::string>& arguments,
                                 std::chrono::milliseconds limit, HANDLE out, HANDLE err) {
    const std::wstring path = wide(program);
    std::wstring line;
    appendQuoted(line, path);
    for (const std::string& a : arguments) {
        line += L' ';
        appendQuoted(line, wide(a));
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const bool capture = out != nullptr;
    if (capture) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = out;
        startup.hStdError = err;
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, capture ? TRUE : FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process))
        return std::nullopt;
    CloseHandle(process.hThread);
    const DWORD waited = WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count()));
    std::optional<int> status;
    if (waited == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    } else {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hProcess);
    return status;
}

HANDLE inheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

std::optional<int> runChild(const std::string& program, const std::vector<std::string>& arguments,
                            std::chrono::milliseconds limit) {
    return createAndWait(program, arguments, limit, nullptr, nullptr);
}

ChildRun runChildCapturing(const std::string& program, const std::vector<std::string>& arguments,
                           std::chrono::milliseconds limit, const std::string& scratch) {
    const std::string outPath = scratch + ".out", errPath = scratch + ".err";
    ChildRun run;
    const HANDLE out = inheritableFile(outPath);
    const HANDLE err = inheritableFile(errPath);
    if (out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE)
        run.status = createAndWait(program, arguments, limit, out, err);
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
    run.out = readWholeFile(outPath);
    run.err = readWholeFile(errPath);
    return run;
}

} // namespace om::test
