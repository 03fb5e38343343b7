"""JSON files in the project's layout: one space of indent a level, keys in the order given, a newline
at the end."""
import json


def dumps(doc, indent=1):
    return json.dumps(doc, indent=indent) + "\n"


def write(path, doc, indent=1):
    """Writes `doc` to `path` and returns the path."""
    with open(path, "w") as f:
        f.write(dumps(doc, indent))
    return path


def read(path):
    """The document in `path`; a damaged file is a ValueError naming it and where it breaks."""
    with open(path) as f:
        try:
            return json.load(f)
        except json.JSONDecodeError as e:
            raise ValueError("%s: not JSON (%s)" % (path, e)) from None
