#!/usr/bin/env python3
"""Puts each target's sources into unity batches so that no two files in one
batch declare the same name at namespace scope.

In one batch, two files' file-local names (anonymous namespaces, statics,
aliases, macros, helper types) meet: a clash fails to compile, or worse,
two helpers of one name with different parameters quietly become overloads
and a call picks the other file's. Names are found by a light scan, not a
parser; it errs on the side of seeing a clash, which only costs a batch.

usage: unity_groups.py LIST BATCH OUT
LIST has lines "target<TAB>source"; OUT gets "source<TAB>group" lines."""
import os, re, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

KEYWORDS = set('''alignas alignof and asm auto bool break case catch char class const
consteval constexpr constinit const_cast continue decltype default delete do double
dynamic_cast else enum explicit export extern false float for friend goto if inline int
long mutable namespace new noexcept not nullptr operator or private protected public
register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid
typename union unsigned using virtual void volatile wchar_t while override final
int8_t int16_t int32_t int64_t uint8_t uint16_t uint32_t uint64_t size_t std'''.split())
IDENT = re.compile(r'[A-Za-z_]\w*')
# a name used as is: not a member's (a.b, a->b) nor one qualified (a::b)
WORD = re.compile(r'(?<![\w.:>])(?<!->)[A-Za-z_]\w*|(?<=[^-\w]>)[A-Za-z_]\w*')
TEST_MACRO = re.compile(r'^\s*(TEST|TEST_F|TEST_P|TYPED_TEST)\s*\(\s*(\w+)\s*,\s*(\w+)')


def strip(text):
    """Comments, strings and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c); i += 1; continue
            end = ')' + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append('""' + '\n' * text.count('\n', i, j))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c); i += 1
    return ''.join(out)


class Found(dict):
    """name -> where it comes from: the file, or for an alias what it names
    (two files may alias one type by one name, or include one header)."""
    def __init__(self, origin):
        super().__init__()
        self.origin = origin
        self.local = set()   # (name, namespace) only this file sees (unnamed namespace, static)
        self.scopes = set()  # namespaces the file's own code is written in
        self.words = set()   # every identifier the file's text uses
        # names that clash with the same name from elsewhere: all but a
        # function outside an unnamed namespace, which may define or overload
        # one a header declares
        self.strong = set()
        # using-directives at namespace scope: they reach every later file
        # of a batch and may hand its calls another namespace's overloads
        self.directives = frozenset()

    def add(self, name, origin=None, strong=True):
        """A name of the file itself (no origin) wins over a header's."""
        if origin is None or name not in self:
            self[name] = origin or self.origin
            if strong:
                self.strong.add(name)


_memo = {}


def names(path):
    """Names a file declares at namespace scope, with those of the project
    headers it includes (a header declares its names once, under its own
    name, for every file that includes it)."""
    if path in _memo:
        return _memo[path] or Found(path)
    _memo[path] = None   # a header reached again while it is read
    found = Found(path)
    raw = open(path, errors='replace').read()
    for m in re.finditer(r'^\s*#\s*define\s+(\w+)', raw, re.M):
        found.add(m.group(1))
    for m in re.finditer(r'^\s*#\s*include\s+"([^"]+)"', raw, re.M):
        for base in (os.path.dirname(path), ROOT, os.path.join(ROOT, 'tests')):
            inc = os.path.normpath(os.path.join(base, m.group(1)))
            if os.path.isfile(inc):
                sub = names(inc)
                for k, v in sub.items():
                    found.add(k, v, k in sub.strong)
                break
    text = strip(raw)
    found.words = set(WORD.findall(text))
    text = re.sub(r'^\s*#.*$', '', text, flags=re.M)
    stack = []   # 'ns' a named namespace's brace, 'anon' an unnamed one's, 'blk' any other
    stmt = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        at_ns = all(s != 'blk' for s in stack)
        scope = '::'.join(s[3:] for s in stack if s.startswith('ns:') and s[3:])
        if c == '{':
            head = ''.join(stmt)
            if at_ns:
                found.scopes.add(scope)
            if at_ns and re.search(r'(^|\s)(namespace(\s+[\w:]+)?|extern\s*"")\s*$', head.strip() and ' ' + head.strip()):
                m = re.search(r'namespace\s+([\w:]+)\s*$', head)
                stack.append('anon' if re.search(r'namespace\s*$', head) else 'ns:' + (m.group(1) if m else ''))
                stmt = []
            else:
                if at_ns:
                    declare(head, found, True, 'anon' in stack, scope)
                stack.append('blk')
                stmt = [] if at_ns else stmt
            i += 1
            continue
        if c == '}':
            if stack:
                top = stack.pop()
                if top == 'blk' and all(s != 'blk' for s in stack):
                    stmt = ['{}']
                    # a type or an initializer goes on to its ';', a function ends here
                    rest = text[i + 1:i + 200].lstrip()
                    if not rest.startswith((';', ',', ')')) and not IDENT.match(rest or ' '):
                        stmt = []
                else:
                    stmt = [] if top != 'blk' else stmt
            i += 1
            continue
        if c == ';' and at_ns:
            found.scopes.add(scope)
            declare(''.join(stmt), found, False, 'anon' in stack, scope)
            stmt = []
            i += 1
            continue
        if at_ns:
            stmt.append(c)
        i += 1
    _memo[path] = found
    return found


def declare(head, found, opening, hidden, scope=''):
    """The name one namespace-scope declaration introduces, if unqualified."""
    q = (lambda name: scope + '::' + name) if scope else (lambda name: name)
    s = ' '.join(head.split())
    if not s or s == '{}':
        return
    s = re.sub(r'^\{\}\s*', '', s)
    m = TEST_MACRO.match(s)
    if m:
        found.add('%s_%s_Test' % (m.group(2), m.group(3)))
        return
    s = re.sub(r'^template\s*<.*?>\s*', '', s)
    m = re.match(r'(?:using|namespace)\s+(\w+)\s*=\s*(.*)$', s)
    if m:
        found.add(q(m.group(1)), 'alias ' + m.group(2).replace(' ', '')); return
    m = re.match(r'using\s+namespace\s+([\w:]+)$', s)
    if m:
        found.directives |= {m.group(1)}
        return
    if re.match(r'using\b', s) or re.match(r'(friend|static_assert)\b', s):
        return
    m = re.match(r'(?:typedef\b.*?)(\w+)\s*$', s)
    if s.startswith('typedef') and m:
        found.add(q(m.group(1))); return
    m = re.match(r'(?:\w+\s+)*?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[.*?\]\]\s*)?(\w+)(?:\s+final)?\s*(?::[^(]*)?(?:\{\}\s*\w*)?$', s)
    if m:
        if opening or '{}' in s:
            found.add(q(m.group(1)))  # a forward declaration clashes with nothing
        return
    if re.match(r'[A-Z][A-Z0-9_]*\s*\(', s):
        return  # a macro's use
    # a function: the name before the first '(' not inside template brackets;
    # a variable: the name before '=', '{', '[' or the end
    depth = 0
    for j, ch in enumerate(s):
        if ch == '<':
            depth += 1
        elif ch == '>':
            depth = max(0, depth - 1)
        elif depth == 0 and ch in '(={[':
            break
    else:
        j = len(s)
    before = s[:j].rstrip()
    if before.endswith('operator') or re.search(r'operator\s*\S+$', before):
        return
    m = re.search(r'(::\s*)?(~?\w+)\s*$', before)
    if not m or m.group(1):
        return  # a member or a qualified name: declared in a header, shared
    name = m.group(2)
    if name not in KEYWORDS and not name.startswith('~'):
        local = hidden or bool(re.match(r'(inline\s+)?static\b', s))
        function = j < len(s) and s[j] == '('
        # an extern variable is one name however many files declare it
        shared = function or bool(re.match(r'extern\b', s))
        found.add(q(name), strong=local or not shared)
        if local:
            # argument-dependent lookup finds a static helper from any
            # namespace, one in an unnamed namespace only from its own
            found.local.add((name, scope if hidden else ''))


def seen(local, words, scopes, directives):
    """Whether code written in the namespaces scopes, using words, can find
    one of local's helpers by an unqualified name: from the helper's own
    namespace or one inside it, from anywhere for a global helper, and
    through a using-directive that may name the helper's namespace."""
    tails = {d.split('::')[-1] for d in directives}
    for name, ns in local:
        if name not in words:
            continue
        if not ns or ns.split('::')[-1] in tails:
            return True
        if any(c == ns or c.startswith(ns + '::') for c in scopes):
            return True
    return False


def main():
    listing, batch, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    targets = {}
    for line in open(listing):
        t, src = line.rstrip('\n').split('\t')
        targets.setdefault(t, []).append(src)
    lines = []
    for t, srcs in targets.items():
        # [{name: origin}, strong names, words, local (name, namespace)s, count,
        # directives, namespaces]; a file-local helper also parts its file from
        # any file that uses a word of its name from where the helper can be
        # seen, where it would join that file's overloads. A batch includes
        # its files in the target's order, so a file's using-directives reach
        # only the files after it: a file joins a batch only if it makes every
        # directive of the files before it itself
        groups = []
        for src in srcs:
            got = names(src)
            for k, g in enumerate(groups):
                if (g[4] < batch and g[5] <= got.directives
                        and all(g[0].get(n, o) == o or (n not in got.strong and n not in g[1])
                                for n, o in got.items())
                        and not seen(got.local, g[2], g[6], got.directives)
                        and not seen(g[3], got.words, got.scopes, got.directives)):
                    for n, o in got.items():
                        g[0].setdefault(n, o)
                    g[1] |= got.strong; g[2] |= got.words; g[3] |= got.local; g[4] += 1
                    g[5] = g[5] | got.directives; g[6] |= got.scopes
                    break
            else:
                k = len(groups)
                groups.append([dict(got), set(got.strong), set(got.words), set(got.local), 1,
                               got.directives, set(got.scopes)])
            lines.append('%s\t%s\t%d\n' % (t, src, k))
    with open(out, 'w') as f:
        f.writelines(lines)


if __name__ == '__main__':
    main()
