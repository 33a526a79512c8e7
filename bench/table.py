"""The one table of make bench: rows of measure, ours, reference, ratio,
target and verdict, and the one statistic used everywhere, the median, with
the spread (the middle half of the samples) beside it."""


def median(samples):
    s = sorted(samples)
    n = len(s)
    return (s[n // 2] + s[(n - 1) // 2]) / 2


def quartiles(samples):
    """The first and third quartile: the middle half of the samples."""
    s = sorted(samples)
    n = len(s)
    return s[n // 4], s[(3 * n) // 4 if n > 1 else 0]


def spread(samples, unit, digits=3):
    """'0.068 ms [0.066-0.071]': the median and, in brackets, the middle half."""
    low, high = quartiles(samples)
    return f"{median(samples):.{digits}f} {unit} [{low:.{digits}f}-{high:.{digits}f}]"


def paired_ratios(ours, reference):
    """Ours over the reference, round by round: the runs of one round were
    made next to each other, so a noisy stretch moves both."""
    return [a / b for a, b in zip(ours, reference) if b > 0]


class Target:
    """A target of the table: its text, and whether a row meets it.
    kind 'faster': reference / ours >= value; 'within': ours / reference <=
    value; 'at most': ours <= value (in the row's unit)."""

    def __init__(self, kind, value, text=None):
        self.kind, self.value = kind, value
        self.text = text or {"faster": f">= {value:g} x faster", "within": f"within {value:g} x",
                             "at most": f"<= {value:g}"}[kind]

    def met(self, ours, ratio):
        if self.kind == "faster":
            return ratio is not None and ratio > 0 and 1 / ratio >= self.value
        if self.kind == "within":
            return ratio is not None and ratio <= self.value
        return ours <= self.value


class Table:
    HEAD = ("measure", "ours: median [middle half]", "reference", "ratio", "target", "met?")

    def __init__(self):
        self.rows = []

    def add(self, measure, ours, reference="", ratio="", target="", verdict=""):
        self.rows.append((measure, ours, reference, ratio, target, verdict))

    def missing(self, measure, why):
        self.add(measure, f"not measured: {why}")

    def compare(self, measure, ours, unit, ref_name="", reference=None, target=None, ratio_as="x",
                digits=3):
        """A row from samples: ours, and the reference's taken in the same
        rounds, or a fixed reference (a number, e.g. a frame's budget), or
        none. The ratio is the median of the per-round ratios; ratio_as
        'faster' prints it as reference / ours."""
        ref_cell = ratio_cell = ""
        ratio = None
        if isinstance(reference, (int, float)):
            ref_cell = f"{ref_name} {reference:.{digits}f} {unit}"
            ratio = median(ours) / reference
            ratio_cell = f"{ratio:.2f} x"
        elif reference:
            ref_cell = f"{ref_name} {spread(reference, unit, digits)}"
            ratios = paired_ratios(ours, reference)
            ratio = median(ratios) if ratios else None
            if ratio:
                if ratio_as == "faster":
                    ratio_cell = f"{1 / ratio:.1f} x faster"
                else:
                    ratio_cell = f"{ratio:.2f} x"
        elif ref_name:
            ref_cell = ref_name
        verdict = ""
        if target is not None:
            verdict = "met" if target.met(median(ours), ratio) else "NOT met"
        self.add(measure, spread(ours, unit, digits), ref_cell, ratio_cell,
                 target.text if target else "", verdict)

    def print(self):
        widths = [max(len(str(r[i])) for r in self.rows + [self.HEAD]) for i in range(6)]

        def line(r):
            return "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"

        print(line(self.HEAD))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for r in self.rows:
            print(line(r))
