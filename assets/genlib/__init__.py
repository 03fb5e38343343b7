"""What the asset generators share: PNG and glTF binary files, JSON files in the project's layout,
seeded noise, vectors and triangle meshes. Standard library only.

A generator imports it by path, with the folder that holds this package (assets/) first on its
module path, and writes no bytecode next to the assets:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    sys.dont_write_bytecode = True
    from genlib import png
"""
