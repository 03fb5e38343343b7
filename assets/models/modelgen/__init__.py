"""The models of assets/models by family: car bodies (car_body.py) and the garage's designs
(garage.py), wheels (wheels.py), and the props of the track side (track.py), the countryside
(nature.py) and the town (town.py). materials.py holds the materials and nodes they share,
writer.py writes a model as .glb, check.py checks the files. make-models.py runs them."""
