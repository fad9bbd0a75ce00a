"""Which run-time check guards each use of a symbol in an object file's machine code.

clang turns `if (__builtin_available(android N, *))` into a call of __isOSVersionAtLeast(N, 0, 0) and a
branch on its result. A use of a symbol is guarded at level N when every path from its function's entry
to it goes through the "available" side of such a branch. Paths are followed instruction by instruction;
an indirect jump is taken to lead anywhere, so what follows it never looks guarded when it may not be.
Reads x86_64, x86, arm64 and arm (ARM and Thumb) code as llvm-objdump prints it.
"""
import re
from dataclasses import dataclass, field

GUARD = "__isOSVersionAtLeast"
CONDITIONS = {"eq", "ne", "cs", "hs", "cc", "lo", "mi", "pl", "vs", "vc", "hi", "ls", "ge", "lt", "gt", "le"}
X86_PREFIXES = {"notrack", "bnd", "rep", "repz", "repe", "lock"}
# Where the first argument goes and the result comes back.
ARGUMENT = {"x86_64": "di", "x86": None, "arm64": "0", "arm": "r0"}
RESULT = {"x86_64": "a", "x86": "a", "arm64": "0", "arm": "r0"}
# ELF e_machine values.
MACHINES = {62: "x86_64", 3: "x86", 183: "arm64", 40: "arm", 243: "riscv64"}


@dataclass
class Insn:
    addr: int
    mnemonic: str
    ops: list
    relocs: list = field(default_factory=list)


def arch_of(path):
    """The architecture an ELF object was compiled for."""
    with open(path, "rb") as f:
        header = f.read(20)
    if header[:4] != b"\x7fELF":
        raise ValueError(f"{path}: not an ELF object")
    machine = int.from_bytes(header[18:20], "little" if header[5] == 1 else "big")
    if machine not in MACHINES:
        raise ValueError(f"{path}: unknown machine {machine}")
    return MACHINES[machine]


def parse_disassembly(text, arch):
    """{function: [Insn]} from `llvm-objdump -dr --no-show-raw-insn`."""
    comment = {"x86_64": "#", "x86": "#", "arm64": "//", "arm": "@"}[arch]
    functions, current = {}, None
    for line in text.splitlines():
        head = re.match(r"^[0-9a-f]+ <(.+)>:$", line)
        if head:
            if not head.group(1).startswith("$"):  # ARM's mapping symbols ($a, $t, $d, $x) do not start one
                current = functions.setdefault(head.group(1), [])
            continue
        if current is None:
            continue
        reloc = re.match(r"^\s+([0-9a-f]+):\s+R_\w+\s+([^\s+-]+)", line)
        if reloc:
            offset = int(reloc.group(1), 16)  # inside the instruction it belongs to (x86: past the opcode)
            owner = next((i for i in reversed(current) if i.addr <= offset), None)
            if owner:
                owner.relocs.append(reloc.group(2))
            continue
        insn = re.match(r"^\s+([0-9a-f]+):\s+(?:[0-9a-f]{2}(?: [0-9a-f]{2})*\s+)?(\S+)\s*(.*)$", line)
        if insn:
            mnemonic, rest = insn.group(2), insn.group(3).split(comment)[0].strip()
            while mnemonic in X86_PREFIXES and rest:
                mnemonic, _, rest = rest.partition(" ")
            current.append(Insn(int(insn.group(1), 16), mnemonic, split_operands(rest)))
    return functions


def split_operands(text):
    """Operands split at the commas outside brackets and parentheses."""
    ops, depth, word = [], 0, ""
    for ch in text:
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        if ch == "," and depth == 0:
            ops.append(word.strip())
            word = ""
        else:
            word += ch
    if word.strip():
        ops.append(word.strip())
    return ops


def register(arch, op):
    """A register operand's name, its sizes folded together (eax, rax, al: "a"; w0, x0: "0")."""
    op = op.strip()
    if arch in ("x86_64", "x86"):
        m = re.fullmatch(r"%([re]?)([a-d])[xlh]?|%[re]?(si|di|bp|sp)l?|%(r\d+)[dwb]?", op)
        if not m:
            return None
        return m.group(2) or m.group(3) or m.group(4)
    if arch == "arm64":
        m = re.fullmatch(r"[wx](\d+)", op)
        return m.group(1) if m else None
    m = re.fullmatch(r"r\d+|lr|ip|sp|pc|fp", op)
    return op if m else None


def immediate(op):
    m = re.fullmatch(r"[$#](-?)(0x[0-9a-f]+|\d+)", op.strip())
    return (-1 if m.group(1) else 1) * int(m.group(2), 0) if m else None


def target(insn):
    """A direct branch's target address in the same section; None when it leaves the function."""
    if insn.relocs:  # a jump to another symbol: a tail call
        return None
    for op in insn.ops:
        m = re.match(r"^(0x[0-9a-f]+)( <.*>)?$", op)
        if m:
            return int(m.group(1), 16)
    return None


def base(arch, mnemonic):
    """The mnemonic without its width (Thumb .w/.n)."""
    return mnemonic.split(".")[0] if arch == "arm" else mnemonic


def control(arch, insn):
    """What the instruction does to the flow: "call", "cond" (conditional branch), "jump" (direct,
    unconditional), "indirect", "end" (return, trap), "cond_end" (a conditional return) or None (falls
    through)."""
    m = base(arch, insn.mnemonic)
    ops = " ".join(insn.ops)
    if arch in ("x86_64", "x86"):
        if m.startswith("call"):
            return "call"
        if m.startswith("jmp"):
            return "indirect" if ops.startswith("*") else "jump"
        if re.fullmatch(r"j[a-z]+", m):
            return "cond"
        if m.startswith("ret") or m in ("ud2", "hlt"):
            return "end"
        return None
    if arch == "arm64":
        if m in ("bl", "blr"):
            return "call"
        if m == "b":
            return "jump"
        if m.startswith("b.") or m in ("cbz", "cbnz", "tbz", "tbnz"):
            return "cond"
        if m in ("br", "braa", "brab"):
            return "indirect"
        if m.startswith("ret") or m in ("brk", "udf", "hlt"):
            return "end"
        return None
    conditional = len(m) > 2 and m[-2:] in CONDITIONS and m != "teq"
    if m == "b":
        return "jump"
    if (m[:1] == "b" and m[1:] in CONDITIONS) or m in ("cbz", "cbnz"):
        return "cond"
    if m.startswith("bl"):
        return "call"
    writes_pc = (m.startswith("pop") and "pc" in ops) or (m.startswith(("ldr", "ldm", "mov")) and insn.ops
                                                          and insn.ops[0] == "pc")
    if m.startswith("bx") or writes_pc:
        if conditional:
            return "cond_end"
        return "end" if ops in ("lr", "") or m.startswith("pop") else "indirect"
    if m in ("udf", "bkpt"):
        return "end"
    return None


def branch_index(insns, insn):
    """The index of a direct branch's target in its function, or None."""
    to = target(insn)
    return next((j for j, other in enumerate(insns) if other.addr == to), None) if to is not None else None


def successors(arch, insns, index):
    """Indexes of the instructions that may run after insns[index]."""
    insn, kind = insns[index], control(arch, insns[index])
    following = [index + 1] if index + 1 < len(insns) else []
    if kind == "indirect":
        return list(range(len(insns)))
    if kind == "end":
        return []
    if kind == "cond_end":
        return following
    if kind in ("jump", "cond"):
        to = branch_index(insns, insn)
        return ([to] if to is not None else []) + (following if kind == "cond" else [])
    return following


def guard_level(arch, insns, index):
    """The API level passed to the __isOSVersionAtLeast call at insns[index], or 0 when not known."""
    argument = ARGUMENT[arch]
    entered = {branch_index(insns, insn) for insn in insns if control(arch, insn) in ("jump", "cond")}
    for i in range(index - 1, max(index - 16, -1), -1):
        insn = insns[i]
        if control(arch, insn) or i + 1 in entered:  # another path may come in with another value
            break
        if arch == "x86":  # arguments on the stack: the first one pushed last
            m = base(arch, insn.mnemonic)
            if m.startswith("push") or (m.startswith("mov") and insn.ops[-1].strip() == "(%esp)"):
                return immediate(insn.ops[0]) or 0
            continue
        written = written_register(arch, insn)
        if written == argument:
            value = immediate(insn.ops[0] if arch in ("x86_64",) else insn.ops[-1])
            plain_move = base(arch, insn.mnemonic).rstrip("s") in ("mov", "movl", "movw", "movq")
            return value if value is not None and plain_move else 0
    return 0


def written_register(arch, insn):
    m = base(arch, insn.mnemonic)
    if not insn.ops or control(arch, insn):
        return None
    if arch in ("x86_64", "x86"):
        return None if m.startswith(("cmp", "test", "push")) else register(arch, insn.ops[-1])
    return None if m.startswith(("st", "cmp", "cmn", "tst", "teq", "push")) else register(arch, insn.ops[0])


def flag_setting(arch, insn):
    m = base(arch, insn.mnemonic)
    if arch in ("x86_64", "x86"):
        return not m.startswith(("mov", "lea", "push", "pop", "nop", "set", "xchg"))
    return m in ("cmp", "cmn", "tst", "teq", "ccmp", "ccmn") or (m.endswith("s") and m not in ("cls",))


def forget(arch, insn, held, flags):
    """What any other instruction does to the tracking: the register it writes no longer holds the
    result, and flags it sets no longer tell it. Returns the flags' state after it."""
    written = written_register(arch, insn)
    if written:
        held.pop(written, None)
    return None if flag_setting(arch, insn) else flags


def available_edge(arch, insns, index):
    """(branch, next): the step out of the branch on the __isOSVersionAtLeast call's result at
    insns[index] that runs only when the system is at the level; None when there is no such branch."""
    held = {RESULT[arch]: True}  # register: holds the result (True) or its negation (False)
    flags = None  # the flags were set by the result (True), by its negation (False), or by anything else
    i = index + 1
    for _ in range(48):
        if i >= len(insns):
            return None
        insn = insns[i]
        m, ops = base(arch, insn.mnemonic), insn.ops
        kind = control(arch, insn)
        if kind == "jump":
            i = branch_index(insns, insn)
            if i is None:
                return None
            continue
        if kind == "cond":
            return conditional_edge(arch, insns, i, held, flags)
        if kind:
            return None
        regs = [register(arch, op) for op in ops]
        tracked = [held.get(r) if r else None for r in regs]
        value = [immediate(op) for op in ops]
        if arch in ("x86_64", "x86"):
            if m.startswith("test") and len(ops) == 2 and (tracked[1] is not None) and (
                    regs[0] == regs[1] or value[0] == 1):
                flags = tracked[1]
            elif m.startswith("cmp") and len(ops) == 2 and value[0] == 0 and tracked[1] is not None:
                flags = tracked[1]
            elif m.startswith("mov") and len(ops) == 2 and regs[1]:
                held.pop(regs[1], None)
                if tracked[0] is not None:
                    held[regs[1]] = tracked[0]
            elif m in ("sete", "setne") and regs[0] and flags is not None:
                held[regs[0]] = flags if m == "setne" else not flags
            elif m.startswith(("xor", "and")) and value[0] == 1 and tracked[1] is not None:
                held[regs[1]] = tracked[1] if m.startswith("and") else not tracked[1]
                flags = held[regs[1]]
            else:
                flags = forget(arch, insn, held, flags)
            i += 1
            continue
        # arm64 and arm: the destination first
        if m in ("cmp", "tst") and len(ops) == 2 and tracked[0] is not None and value[1] in (0, 1) and (
                (m == "cmp") == (value[1] == 0)):
            flags = tracked[0]
        elif m in ("mov", "movs", "subs", "ands", "and", "sub") and len(ops) >= 2 and regs[0] and (
                tracked[1] is not None) and (len(ops) == 2 or value[2] == (1 if m.startswith("and") else 0)):
            held[regs[0]] = tracked[1]
            if m.endswith("s"):
                flags = tracked[1]
        elif m == "eor" and len(ops) == 3 and regs[0] and tracked[1] is not None and value[2] == 1:
            held[regs[0]] = not tracked[1]
        elif m == "cset" and len(ops) == 2 and regs[0] and flags is not None and ops[1] in ("eq", "ne"):
            held[regs[0]] = flags if ops[1] == "ne" else not flags
        else:
            flags = forget(arch, insn, held, flags)
        i += 1
    return None


def conditional_edge(arch, insns, i, held, flags):
    insn = insns[i]
    m, ops = base(arch, insn.mnemonic), insn.ops
    to = branch_index(insns, insn)
    if to is None or i + 1 >= len(insns) or to == i + 1:
        return None
    # Which way the branch goes when the result says "not available" (zero).
    if m in ("cbz", "cbnz", "tbz", "tbnz"):
        if m.startswith("tb") and immediate(ops[1]) != 0:
            return None
        state = held.get(register(arch, ops[0]))
        if state is None:
            return None
        taken_when_zero = m in ("cbz", "tbz")
        taken_if_available = taken_when_zero != state
    else:
        cond = m[2:] if arch == "arm64" else (m[1:] if arch == "arm" else m[1:])
        if cond not in ("e", "z", "ne", "nz", "eq") or flags is None:
            return None
        taken_when_zero = cond in ("e", "z", "eq")
        taken_if_available = taken_when_zero != flags
    return (i, to) if taken_if_available else (i, i + 1)


def reachable(graph, start, cut=None):
    seen, todo = set(), [start]
    while todo:
        i = todo.pop()
        if i in seen:
            continue
        seen.add(i)
        todo.extend(j for j in graph[i] if (i, j) != cut)
    return seen


def guarded_uses(arch, insns):
    """{symbol: lowest guard level over its uses in the function} (0: a use without a guard)."""
    guards, graph = [], None
    for i, insn in enumerate(insns):
        if GUARD in insn.relocs and control(arch, insn) == "call":
            edge = available_edge(arch, insns, i)
            if edge:
                graph = graph or [successors(arch, insns, j) for j in range(len(insns))]
                # Reached only through the edge: what is not reachable from the entry without it.
                behind = reachable(graph, edge[1]) - reachable(graph, 0, cut=edge)
                guards.append((guard_level(arch, insns, i), behind))
    uses = {}
    for i, insn in enumerate(insns):
        for symbol in insn.relocs:
            level = max([level for level, behind in guards if i in behind], default=0)
            uses[symbol] = min(level, uses.get(symbol, level))
    return uses
