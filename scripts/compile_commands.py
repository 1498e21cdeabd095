"""The compile commands of a configured tree (its compile_commands.json), read by the checks in scripts/."""
import re
import shlex


def compiler_words(command):
    """A compile command from the compiler on, without its input, its output and its dependency file."""
    words = shlex.split(command)
    words = words[next(i for i, w in enumerate(words) if re.search(r"(g\+\+|c\+\+|clang\+\+)[^/]*$", w)):]
    kept, skip = [], False
    for w in words:
        if skip:
            skip = False
        elif w in ("-o", "-c", "-MF", "-MT"):
            skip = True
        elif w != "-MD":
            kept.append(w)
    return kept
