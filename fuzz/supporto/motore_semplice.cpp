// The fuzzing engine of builds without libFuzzer (GCC): it runs a target's
// LLVMFuzzerTestOneInput on every file of the corpus folders it is given, then
// on a fixed number of inputs made from them by simple mutations (bytes
// flipped, changed, inserted, removed, a run copied, the input cut short,
// framing bytes put in), drawn from a fixed seed so that a run can be
// repeated. It takes the libFuzzer options the project's scripts pass:
//   -runs=N      inputs after the corpus (default 1000)
//   -seed=S      seed of the mutations (default 1)
//   -timeout=S   seconds one input may take before the run is stopped (default 10)
// Options it does not know are ignored. When an input crashes the target or
// runs past the time-out, it is written to "crash-input" or "timeout-input"
// in the current folder before the run ends.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The input being run, for the signal handlers.
std::vector<uint8_t> gInputCorrente;

void ScriviInput(const char* nome)
{
    const int fd = ::open(nome, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    size_t scritti = 0;
    while (scritti < gInputCorrente.size()) {
        const ssize_t n = ::write(fd, gInputCorrente.data() + scritti, gInputCorrente.size() - scritti);
        if (n <= 0)
            break;
        scritti += static_cast<size_t>(n);
    }
    ::close(fd);
}

void SuSegnale(int segnale)
{
    const bool tempo = segnale == SIGALRM;
    ScriviInput(tempo ? "timeout-input" : "crash-input");
    const char* testo = tempo ? "motore: an input ran past the time-out, written to timeout-input\n"
                              : "motore: an input crashed the target, written to crash-input\n";
    [[maybe_unused]] ssize_t n = ::write(2, testo, std::strlen(testo));
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void Esegui(const std::vector<uint8_t>& input, unsigned timeout)
{
    gInputCorrente = input;
    ::alarm(timeout);
    LLVMFuzzerTestOneInput(gInputCorrente.data(), gInputCorrente.size());
    ::alarm(0);
}

std::vector<uint8_t> LeggiFile(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return std::vector<uint8_t>(b.begin(), b.end());
}

// One to four random changes of `input`.
void Muta(std::vector<uint8_t>& input, std::mt19937& caso, const std::vector<std::vector<uint8_t>>& corpus)
{
    // Bytes that frame, separate or end the texts of the console's lines.
    static const uint8_t kSpeciali[] = {0, 1, 9, 10, 13, 16, '{', '}', '[', ']', '=', '#', '?', '>', '<',
                                        ';', ',', '|', '\t', '0', '9', 'A', 'F', 0x7F, 0x80, 0xFE, 0xFF};
    auto a = [&caso](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(caso() % n); };
    const int volte = 1 + static_cast<int>(caso() % 4);
    for (int v = 0; v < volte; ++v) {
        switch (caso() % 8) {
        case 0:
            if (!input.empty())
                input[a(input.size())] ^= static_cast<uint8_t>(1u << (caso() % 8));
            break;
        case 1:
            if (!input.empty())
                input[a(input.size())] = static_cast<uint8_t>(caso());
            break;
        case 2:
            input.insert(input.begin() + static_cast<long>(a(input.size() + 1)), static_cast<uint8_t>(caso()));
            break;
        case 3:
            if (!input.empty())
                input.erase(input.begin() + static_cast<long>(a(input.size())));
            break;
        case 4:
            input.insert(input.begin() + static_cast<long>(a(input.size() + 1)), kSpeciali[a(sizeof kSpeciali)]);
            break;
        case 5:
            if (!input.empty())
                input.resize(a(input.size()));
            break;
        case 6:
            if (!input.empty() && input.size() < 4096) {
                const size_t da = a(input.size());
                const size_t n = 1 + a(std::min<size_t>(input.size() - da, 64));
                const std::vector<uint8_t> pezzo(input.begin() + static_cast<long>(da),
                                                 input.begin() + static_cast<long>(da + n));
                input.insert(input.begin() + static_cast<long>(a(input.size() + 1)), pezzo.begin(), pezzo.end());
            }
            break;
        default:
            if (!corpus.empty()) {
                const std::vector<uint8_t>& altro = corpus[a(corpus.size())];
                const size_t taglio = a(input.size() + 1);
                input.resize(taglio);
                const size_t da = a(altro.size() + 1);
                input.insert(input.end(), altro.begin() + static_cast<long>(da), altro.end());
            }
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    long runs = 1000;
    unsigned long seme = 1;
    unsigned timeout = 10;
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0)
            runs = std::strtol(arg.c_str() + 6, nullptr, 10);
        else if (arg.rfind("-seed=", 0) == 0)
            seme = std::strtoul(arg.c_str() + 6, nullptr, 10);
        else if (arg.rfind("-timeout=", 0) == 0)
            timeout = static_cast<unsigned>(std::strtoul(arg.c_str() + 9, nullptr, 10));
        else if (arg.rfind("-", 0) == 0)
            continue;
        else {
            const QString percorso = QString::fromLocal8Bit(argv[i]);
            if (QFileInfo(percorso).isDir()) {
                const QStringList nomi = QDir(percorso).entryList(QDir::Files, QDir::Name);
                for (const QString& nome : nomi)
                    corpus.push_back(LeggiFile(QDir(percorso).filePath(nome)));
            } else {
                corpus.push_back(LeggiFile(percorso));
            }
        }
    }
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGALRM})
        std::signal(s, SuSegnale);
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    for (const std::vector<uint8_t>& input : corpus)
        Esegui(input, timeout);
    std::mt19937 caso(static_cast<std::mt19937::result_type>(seme));
    for (long n = 0; n < runs; ++n) {
        std::vector<uint8_t> input = corpus.empty() ? std::vector<uint8_t>{} : corpus[caso() % corpus.size()];
        Muta(input, caso, corpus);
        Esegui(input, timeout);
    }
    std::printf("motore: %zu corpus inputs and %ld mutated inputs run\n", corpus.size(), runs);
    return 0;
}
